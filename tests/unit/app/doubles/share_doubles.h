// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/png_codec.h"
#include "engine/services/local_clock.h"
#include "engine/services/photo_gallery.h"
#include "engine/services/screen_capture.h"
#include "engine/services/share_service.h"
#include "engine/services/storage.h"

namespace tessera::testing {

// Records what the sheet was opened for and which actions were chosen; each action's outcome
// is held until the test settles it (as a program that runs a while).
class RecordingShare : public engine::ShareService {
 public:
  struct Performed {
    engine::ShareAction action;
    engine::ShareRequest request;
  };

  void offer(const engine::ShareRequest& request) override { offered.push_back(request); }
  engine::ShareAvailability availability(engine::ShareAction action) const override {
    for (const auto& [off, reason] : unavailable)
      if (off == action) return {false, reason};
    return {true, ""};
  }
  void perform(engine::ShareAction action, const engine::ShareRequest& request,
               std::function<void(engine::Result<void>)> done) override {
    performed.push_back({action, request});
    pending.push_back(std::move(done));
  }
  void poll() override { ++polls; }
  // Ends the oldest action still running with `outcome`.
  void settle(engine::Result<void> outcome = {}) {
    if (pending.empty()) return;
    auto done = std::move(pending.front());
    pending.erase(pending.begin());
    if (done) done(std::move(outcome));
  }

  std::vector<std::pair<engine::ShareAction, std::string>> unavailable;
  std::vector<engine::ShareRequest> offered;
  std::vector<Performed> performed;
  std::vector<std::function<void(engine::Result<void>)>> pending;
  int polls = 0;
};

// Keeps every picture saved, and answers with a scripted state or failure.
class RecordingGallery : public engine::PhotoGallery {
 public:
  struct Saved {
    engine::Texture picture;
    std::string album, fileName;
  };
  engine::Result<engine::PermissionState> save_image(const engine::Texture& picture,
                                                     std::string_view album,
                                                     std::string_view fileName) override {
    if (failure) return engine::fail(*failure);
    saved.push_back({picture, std::string(album), std::string(fileName)});
    return answer;
  }
  engine::Result<std::filesystem::path> save_video(const std::filesystem::path& video,
                                                   std::string_view album,
                                                   std::string_view fileName) override {
    if (failure) return engine::fail(*failure);
    savedVideos.push_back({video, std::string(album), std::string(fileName)});
    return std::filesystem::path("/Pictures") / std::string(album) / std::string(fileName);
  }
  struct SavedVideo {
    std::filesystem::path video;
    std::string album, fileName;
  };
  engine::PermissionState answer = engine::PermissionState::Granted;
  std::optional<std::string> failure;
  std::vector<Saved> saved;
  std::vector<SavedVideo> savedVideos;
};

// A clock that shows what the test sets.
class FixedClock : public engine::LocalClock {
 public:
  engine::LocalTime now() const override { return time; }
  engine::LocalTime time{2021, 3, 4, 15, 20, 5};
};

// A screen of a fixed picture; a capture to a file is written into the storage when the test
// says the frame has been drawn.
class RecordingScreen : public engine::ScreenCapture {
 public:
  explicit RecordingScreen(engine::Storage& storage) : storage_(storage) {}
  void capture_to_file(std::string_view path) override { pending.emplace_back(path); }
  engine::Result<engine::Texture> read_screen() override {
    ++reads;
    return screen;
  }
  // The frame has been drawn: the captures asked for are written.
  void drawn() {
    const auto png = engine::encode_png(screen);
    for (const auto& path : pending)
      if (png) (void)storage_.write_all(path, png.value());
    pending.clear();
  }

  engine::Texture screen{6, 4};
  std::vector<std::string> pending;
  int reads = 0;

 private:
  engine::Storage& storage_;
};

}  // namespace tessera::testing
