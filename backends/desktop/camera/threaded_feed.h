// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "backends/desktop/camera/latest_frame.h"
#include "engine/core/result.h"
#include "engine/services/camera.h"

namespace desktop {

// One opened camera device, read from the feed's reader thread only.
class FrameSource {
 public:
  virtual ~FrameSource() = default;
  // The next frame (RGB24, bottom row first), or null when none came within `timeout`. An
  // error means the device is gone: the reader stops.
  virtual engine::Result<std::shared_ptr<engine::Texture>> next_frame(
      std::chrono::milliseconds timeout) = 0;
};

// Opens the device of that name ("" for the default) at the requested frame rate. Called on
// the main thread by play(), so that a device that cannot be opened is known at once.
using SourceOpener = std::function<engine::Result<std::unique_ptr<FrameSource>>(
    const std::string& device, float fps)>;

// A camera feed whose frames are read on a thread of its own and handed to the main thread
// through a LatestFrame: the main thread never waits for the device, and never gets more than
// the newest frame. stop() (and the destructor) ends the thread and releases the device. A
// device that goes away ends the thread itself; the next advance() then releases the device
// and the feed reports that it no longer plays.
class ThreadedFeed final : public engine::CameraFeed {
 public:
  // How long the reader waits for a frame before it looks whether it should stop.
  static constexpr std::chrono::milliseconds kPollInterval{50};

  explicit ThreadedFeed(SourceOpener open) : open_(std::move(open)) {}
  ~ThreadedFeed() override { stop(); }

  void play() override;
  void stop() override;
  bool is_playing() const override { return playing_; }
  void advance(double) override;

 private:
  void read_frames(FrameSource& source);

  SourceOpener open_;
  std::unique_ptr<FrameSource> source_;
  std::thread reader_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> died_{false};  // the reader ended on a device error
  LatestFrame latest_;
  bool playing_ = false;
};

}  // namespace desktop
