// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/camera.h"

namespace desktop {

// The webcams of a Linux desktop: every /dev/videoN node that captures video, named by its
// card name, in the order of N. A webcam's second node (its metadata) does not capture and is
// left out. Feeds read on a thread of their own (ThreadedFeed over V4l2Source).
class V4l2Camera final : public engine::CameraService {
 public:
  explicit V4l2Camera(std::filesystem::path devices = "/dev") : folder_(std::move(devices)) {}

  std::vector<engine::CameraDevice> devices() const override;

 protected:
  std::shared_ptr<engine::CameraFeed> create_feed() override;

 private:
  struct Node {
    std::filesystem::path path;
    std::string name;
  };
  static std::vector<Node> nodes(const std::filesystem::path& folder);

  std::filesystem::path folder_;
};

// Names made unique for choosing by name: the second "USB Camera" becomes "USB Camera (2)".
std::vector<std::string> unique_names(const std::vector<std::string>& names);

}  // namespace desktop
