// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "backends/sdl/sdl_handles.h"

namespace bench {

// A software renderer drawing into memory, as the offscreen mode does.
struct Offscreen {
  Offscreen(int width, int height)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer(SDL_CreateSoftwareRenderer(surface.get())) {}
  sdl::SurfacePtr surface;
  sdl::RendererPtr renderer;
};

}  // namespace bench
