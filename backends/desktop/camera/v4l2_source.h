// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "backends/desktop/camera/threaded_feed.h"

namespace desktop {

// A V4L2 capture device streaming through libv4l2, which converts whatever the device sends
// (YUYV, MJPEG, ...) to RGB24. Asks for 640 x 480 at the requested frame rate; the driver may
// choose another size, which the frames then have.
class V4l2Source final : public FrameSource {
 public:
  static engine::Result<std::unique_ptr<FrameSource>> open(const std::filesystem::path& node,
                                                           float fps);
  ~V4l2Source() override;

  engine::Result<std::shared_ptr<engine::Texture>> next_frame(
      std::chrono::milliseconds timeout) override;

 private:
  struct Mapping {
    void* start = nullptr;
    size_t length = 0;
  };
  V4l2Source() = default;

  int fd_ = -1;
  bool streaming_ = false;
  std::vector<Mapping> buffers_;
  int width_ = 0, height_ = 0, stride_ = 0;
  std::filesystem::path node_;
};

}  // namespace desktop
