// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/result.h"
#include "engine/gfx/texture.h"

namespace engine {

// Reads people's photos (JPEG, PNG, WebP) into pictures the app can sample.
class PhotoReader {
 public:
  // The longest side of a picture read: larger photos are scaled down (averaging) to it. A
  // camera picture is at most a few hundred cells a side, so nothing is lost.
  static constexpr int kMaxSide = 1280;

  virtual ~PhotoReader() = default;

  // The photo as an RGB24 texture, upright as the photo's orientation tag says, transparent
  // parts over white. A missing file, a file that is no picture or one that is far too large
  // is an error that says so.
  virtual Result<std::shared_ptr<Texture>> read(const std::filesystem::path& file) const = 0;
};

}  // namespace engine
