// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/window/window_icon.h"

#include <cstring>

#include "engine/gfx/png_codec.h"

namespace sdl {

// Turns a decoded picture into an SDL surface and makes that the window's icon. A null surface
// tells the caller that SDL could not create one, and the reason is then read from SDL_GetError().
SurfacePtr surface_of(const engine::Texture& picture) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, picture.width(), picture.height(), 32,
                                                    SDL_PIXELFORMAT_RGBA32));
  if (!surface) return surface;
  const bool rgb = picture.format() == engine::PixelFormat::RGB24;
  for (int y = 0; y < picture.height(); ++y) {
    // Textures count rows from the bottom.
    const uint8_t* from = picture.row(picture.height() - 1 - y);
    // Rows are stepped by pitch, since SDL may pad them beyond four bytes a pixel.
    auto* to = static_cast<uint8_t*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch;
    // Every format but RGB24 is copied as four bytes a pixel.
    if (!rgb) {
      std::memcpy(to, from, std::size_t(picture.width()) * 4);
      continue;
    }
    for (int x = 0; x < picture.width(); ++x, from += 3, to += 4) {
      std::memcpy(to, from, 3);
      to[3] = 255;
    }
  }
  return surface;
}

engine::Result<void> set_window_icon(SDL_Window* window, std::span<const uint8_t> png) {
  engine::Texture picture;
  TRY(engine::decode_png(png, picture));
  SurfacePtr surface = surface_of(picture);
  if (!surface) return engine::fail(SDL_GetError());
  SDL_SetWindowIcon(window, surface.get());  // SDL keeps a copy
  return {};
}

}  // namespace sdl
