// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/camera.h"
#include "engine/services/photo_reader.h"

namespace tessera::testing {

// A camera feed whose frames the test hands in; a frame delivered becomes current at the next
// advance(), as a real device's would. Every play and stop is logged with the device asked for.
class ScriptedFeed final : public engine::CameraFeed {
 public:
  ScriptedFeed(std::vector<std::string>& log, bool opens) : log_(log), opens_(opens) {}

  void play() override {
    log_.push_back("play " + device_name());
    if (opens_) playing_ = true;
  }
  void stop() override {
    log_.push_back("stop");
    playing_ = false;
  }
  bool is_playing() const override { return playing_; }
  void advance(double) override {
    present(std::move(pending_), pendingRotation_);
    pending_ = nullptr;
  }

  // The device goes away: the feed stops by itself, as the platform's does.
  void die() {
    log_.push_back("died");
    playing_ = false;
  }

  // What the device sends next; a stopped device sends nothing.
  void deliver(std::shared_ptr<const engine::Texture> frame, int rotation = 0) {
    if (!playing_) return;
    pending_ = std::move(frame);
    pendingRotation_ = rotation;
  }

 private:
  std::vector<std::string>& log_;
  bool opens_;
  bool playing_ = false;
  std::shared_ptr<const engine::Texture> pending_;
  int pendingRotation_ = 0;
};

// Cameras the test lists; `opens` false makes every device refuse to start.
class ScriptedCamera final : public engine::CameraService {
 public:
  std::vector<engine::CameraDevice> list;
  std::vector<std::string> log;  // "play NAME" ("play " for the default device), "stop"
  bool opens = true;
  std::vector<std::weak_ptr<ScriptedFeed>> made;

  std::vector<engine::CameraDevice> devices() const override { return list; }

  // The feed made last, while it lives.
  ScriptedFeed* feed() const {
    if (made.empty()) return nullptr;
    auto f = made.back().lock();
    return f.get();
  }

 protected:
  std::shared_ptr<engine::CameraFeed> create_feed() override {
    auto f = std::make_shared<ScriptedFeed>(log, opens);
    made.push_back(f);
    return f;
  }
};

// Photos by path; any other path is an error naming the file.
class ScriptedPhotos final : public engine::PhotoReader {
 public:
  std::map<std::string, std::shared_ptr<engine::Texture>> files;
  // A read of one of these files waits until its gate opens (as a large photo takes time).
  std::map<std::string, std::shared_future<void>> gates;
  engine::Result<std::shared_ptr<engine::Texture>> read(
      const std::filesystem::path& file) const override {
    if (const auto gate = gates.find(file.string()); gate != gates.end()) gate->second.wait();
    const auto it = files.find(file.string());
    if (it == files.end())
      return engine::fail(file.filename().string() + " is not a JPEG, PNG or WebP picture");
    return it->second;
  }
};

// A w x h RGB24 frame in which pixel (x, y) holds the bytes (x, y, tag): every pixel says
// where it came from.
inline std::shared_ptr<engine::Texture> labelledFrame(int w, int h, uint8_t tag = 0) {
  auto t = std::make_shared<engine::Texture>(w, h, engine::PixelFormat::RGB24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = t->row(y) + x * 3;
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = tag;
    }
  return t;
}

}  // namespace tessera::testing
