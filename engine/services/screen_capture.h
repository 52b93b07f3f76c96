// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string_view>

#include "engine/core/result.h"
#include "engine/gfx/texture.h"

namespace engine {

// The picture on screen, as the platform draws it.
class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;

  // Writes the screen as a PNG file at `path` (relative to the data folder, or absolute) once
  // this frame has been drawn: the file appears after the frame, never half written.
  virtual void capture_to_file(std::string_view path) = 0;
  // The screen as drawn at this moment, in pixels, RGBA32 (bottom row first, as every
  // texture). Meant for the end of a frame, when everything of the frame has moved.
  virtual Result<Texture> read_screen() = 0;
};

}  // namespace engine
