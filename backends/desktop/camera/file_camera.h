// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/camera.h"
#include "engine/services/photo_reader.h"

namespace desktop {

// An image, or a folder of images played in turn, as the one camera of a machine without a
// webcam (`--camera-file PATH`) and of the tests. The device is named after the file or
// folder. Frames follow the time handed to advance() at the requested rate (24 a second when
// none is asked), so a run with a fixed frame time sees the same frames every time; a folder
// starts again after its last image.
//
// Images are decoded when first shown and kept (a folder of photos is decoded once); one that
// cannot be read is skipped with a message.
class FileCamera final : public engine::CameraService {
 public:
  static constexpr double kDefaultFps = 24;
  // A folder is read up to this many images, in name order.
  static constexpr std::size_t kMaxImages = 1000;

  // Fails, saying why, when PATH is missing, holds no JPEG, PNG or WebP file, or its first
  // image cannot be read. `reader` must outlive the camera.
  static engine::Result<std::unique_ptr<FileCamera>> open(const std::filesystem::path& path,
                                                          const engine::PhotoReader& reader);
  // The same, but the first image is read on a thread of its own, so that a large photo costs
  // the program's start nothing: first_image() waits for it and says whether it could be read.
  // A feed that wants it sooner waits for it then.
  static engine::Result<std::unique_ptr<FileCamera>> start(const std::filesystem::path& path,
                                                           const engine::PhotoReader& reader);
  engine::Result<void> first_image();

  std::vector<engine::CameraDevice> devices() const override { return {{name_}}; }

  struct Frames;  // the images, shared by the camera and its feeds

 protected:
  std::shared_ptr<engine::CameraFeed> create_feed() override;

 private:
  FileCamera(std::string name, std::shared_ptr<Frames> frames)
      : name_(std::move(name)), frames_(std::move(frames)) {}

  std::string name_;
  std::shared_ptr<Frames> frames_;
};

}  // namespace desktop
