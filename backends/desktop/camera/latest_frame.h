// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <memory>
#include <mutex>

#include "engine/gfx/texture.h"

namespace desktop {

// Hands camera frames from a reader thread to the main thread, newest only: a frame put while
// the last one waits replaces it, so a slow main thread skips frames instead of queueing them.
class LatestFrame {
 public:
  void put(std::shared_ptr<const engine::Texture> frame) {
    std::lock_guard lock(mutex_);
    frame_ = std::move(frame);
  }
  // The frame put since the last take; null when there is none.
  std::shared_ptr<const engine::Texture> take() {
    std::lock_guard lock(mutex_);
    return std::move(frame_);
  }

 private:
  std::mutex mutex_;
  std::shared_ptr<const engine::Texture> frame_;
};

}  // namespace desktop
