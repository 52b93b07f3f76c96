// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <SDL.h>

namespace sdl {

// SDL's OpenGL renderers draw into a target texture through one framebuffer object per texture
// size, and leave the texture attached to it after drawing. GL frees a deleted texture only when
// no framebuffer holds it, and SDL deletes it with another framebuffer bound: the framebuffer of
// its size keeps its pixels until a texture of the same size is drawn into. Plates and scaled
// images come in ever new sizes, so without help every size ever drawn into keeps one dead
// texture (under a software GL driver, in this process's memory).
//
// While a GlTargets lives, the textures of its renderer that TexturePtr destroys are taken off
// their framebuffer first. The current target, viewport and clip rectangle stay as they were.
// Nothing changes for renderers that do not draw with OpenGL.
class GlTargets {
 public:
  explicit GlTargets(SDL_Renderer* renderer);
  ~GlTargets();
  GlTargets(const GlTargets&) = delete;
  GlTargets& operator=(const GlTargets&) = delete;

  // Whether the renderer draws with OpenGL, so that its targets are looked after.
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

// How TexturePtr frees a texture: SDL_DestroyTexture, after the step above where it applies.
void destroy_texture(SDL_Texture* texture);

}  // namespace sdl
