// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>

#include "backends/sdl/render/gl_targets.h"

namespace sdl {

// Owning handles for SDL objects: each frees its object with the library's own call.
struct Deleter {
  // unique_ptr picks the overload by pointer type and makes no call for an empty handle, so none
  // of these checks for null.
  void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
  // SDL frees a renderer's remaining textures along with it, so each TexturePtr made from a
  // renderer has to be reset before that renderer's handle goes.
  void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
  void operator()(SDL_Texture* p) const { destroy_texture(p); }
  void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
  void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
  void operator()(Mix_Chunk* p) const { Mix_FreeChunk(p); }
};

using WindowPtr = std::unique_ptr<SDL_Window, Deleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, Deleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, Deleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, Deleter>;
using FontPtr = std::unique_ptr<TTF_Font, Deleter>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, Deleter>;

}  // namespace sdl
