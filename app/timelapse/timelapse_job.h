// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <stop_token>
#include <thread>
#include <vector>

#include "engine/core/result.h"
#include "engine/gfx/texture.h"
#include "engine/services/video_encoder.h"

namespace tessera {

// What a time-lapse is made from: copies, so that the board may go on painting meanwhile.
struct TimelapseSource {
  engine::Texture colorLayer;
  engine::Texture grey;
  std::vector<int32_t> order;  // cells to replay, checked against the layer
};

// Renders the time-lapse of `source` into `file` with `encoder`, frame by frame, calling
// `step(framesDone, frames)` after each; a step that answers false stops the render (an
// error). Runs on the calling thread.
engine::Result<void> renderTimelapse(const TimelapseSource& source, engine::VideoEncoder& encoder,
                                     const std::filesystem::path& file,
                                     const std::function<bool(int, int)>& step);

// One time-lapse rendered on a thread of its own. The main thread polls it; destroying it
// stops the render and waits for the thread.
class TimelapseJob {
 public:
  TimelapseJob(TimelapseSource source, std::unique_ptr<engine::VideoEncoder> encoder,
               std::filesystem::path file);
  ~TimelapseJob();
  TimelapseJob(const TimelapseJob&) = delete;
  TimelapseJob& operator=(const TimelapseJob&) = delete;

  // Asks the render to stop after the frame it is on; done() follows, with an error.
  void cancel() { thread_.request_stop(); }
  // Share of the frames encoded, 0 to 1.
  float progress() const;
  bool done() const { return done_.load(std::memory_order_acquire); }
  // The outcome, once done().
  const engine::Result<void>& result() const { return result_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  void run(std::stop_token stop);

  TimelapseSource source_;
  std::unique_ptr<engine::VideoEncoder> encoder_;
  std::filesystem::path file_;
  std::atomic<int> framesDone_{0};
  std::atomic<int> frames_{1};
  std::atomic<bool> done_{false};
  engine::Result<void> result_;
  std::jthread thread_;  // last: it starts once everything it reads is there
};

}  // namespace tessera
