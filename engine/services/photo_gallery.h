#pragma once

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
};

}  // namespace engine
