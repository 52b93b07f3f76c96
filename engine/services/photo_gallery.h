// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/result.h"
#include "engine/gfx/texture.h"
#include "engine/services/permissions.h"

namespace engine {

// The user's photo gallery: pictures saved into albums.
class PhotoGallery {
 public:
  virtual ~PhotoGallery() = default;

  // Saves `picture` as a PNG named `file_name` in `album`. The answer is the storage
  // permission as the gallery found it: Granted means saved. An error means the permission
  // was there but writing failed; it says why. A name already taken is never overwritten.
  virtual Result<PermissionState> save_image(const Texture& picture, std::string_view album,
                                             std::string_view file_name) = 0;

  // Copies the video file `video` into `album` as `file_name`, never overwriting a name
  // already taken. Returns where the copy went, or why there is none. A gallery that keeps no
  // videos says so.
  virtual Result<std::filesystem::path> save_video(const std::filesystem::path& /*video*/,
                                                   std::string_view /*album*/,
                                                   std::string_view /*file_name*/) {
    return fail("this gallery keeps no videos");
  }

  // Removes what saves into `album` that were cut short (a killed run) left behind; called once
  // at the start. A gallery whose saves leave nothing does nothing.
  virtual void remove_leftovers(std::string_view album) { (void)album; }
};

}  // namespace engine
