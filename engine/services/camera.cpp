// SPDX-License-Identifier: Apache-2.0
#include "engine/services/camera.h"

#include <algorithm>

namespace engine {

// Reads pixels from a feed's current frame, which present() replaces when a new one arrives, and
// steps each feed that still has an owner.
Color CameraFeed::get_pixel(int x, int y) const {
  return frame_ ? frame_->get_pixel(x, y) : Color::clear();
}

std::vector<Color> CameraFeed::get_pixels(int x, int y, int w, int h) const {
  std::vector<Color> out;
  if (!frame_ || frame_->empty() || w <= 0 || h <= 0) return out;
  out.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.push_back(frame_->get_pixel(x + i, y + j));
  return out;
}

void CameraFeed::present(std::shared_ptr<const Texture> frame, int rotation) {
  // Cleared when nothing new arrived, while the old frame and rotation stay readable.
  updated_ = frame != nullptr;
  if (!frame) return;
  frame_ = std::move(frame);
  rotation_ = rotation;
}

std::shared_ptr<CameraFeed> CameraService::make_feed() {
  std::shared_ptr<CameraFeed> feed = create_feed();
  if (feed) feeds_.push_back(feed);
  return feed;
}

void CameraService::advance(double dt) {
  // The service holds feeds weakly, so those whose last owner let go are dropped here.
  std::erase_if(feeds_, [](const std::weak_ptr<CameraFeed>& f) { return f.expired(); });
  for (const auto& weak : feeds_)
    if (auto feed = weak.lock()) feed->advance(dt);
}

}  // namespace engine
