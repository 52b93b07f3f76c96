// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <span>

#include "backends/sdl/sdl_handles.h"
#include "engine/core/result.h"
#include "engine/gfx/texture.h"

namespace sdl {

// The picture as an RGBA surface, top row first as SDL counts rows.
SurfacePtr surface_of(const engine::Texture& picture);

// Gives the window the icon in `png` (the desktop shows it in task bars and switchers); a file
// that cannot be read is an error and leaves the window as it was.
engine::Result<void> set_window_icon(SDL_Window* window, std::span<const uint8_t> png);

}  // namespace sdl
