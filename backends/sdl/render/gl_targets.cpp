// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/render/gl_targets.h"

#include <SDL_opengl.h>

namespace sdl {
namespace {

// The renderer looked after, and GL's call that attaches a texture to the bound framebuffer
// (SDL's desktop GL renderer binds through the EXT names, its GLES2 renderer through the core
// ones; both take texture 0 to detach).
struct Watched {
  SDL_Renderer* renderer = nullptr;
  PFNGLFRAMEBUFFERTEXTURE2DEXTPROC attach = nullptr;
};
Watched g_watched;

PFNGLFRAMEBUFFERTEXTURE2DEXTPROC framebuffer_texture(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return nullptr;
  const char* call = nullptr;
  if (SDL_strcmp(info.name, "opengl") == 0) call = "glFramebufferTexture2DEXT";
  if (SDL_strcmp(info.name, "opengles2") == 0) call = "glFramebufferTexture2D";
  if (!call || !SDL_GL_GetCurrentContext()) return nullptr;
  return reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DEXTPROC>(SDL_GL_GetProcAddress(call));
}

// Binds `texture`'s framebuffer (SDL binds a target at once), empties it, and puts back the
// target, viewport and clip rectangle that were set: SDL resets both for every target it sets.
void detach(const Watched& w, SDL_Texture* texture) {
  int access = 0;
  if (SDL_QueryTexture(texture, nullptr, &access, nullptr, nullptr) != 0 ||
      access != SDL_TEXTUREACCESS_TARGET)
    return;
  SDL_Renderer* r = w.renderer;
  SDL_Texture* const was = SDL_GetRenderTarget(r);
  SDL_Rect viewport{}, clip{};
  SDL_RenderGetViewport(r, &viewport);
  SDL_RenderGetClipRect(r, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(r) == SDL_TRUE;
  // Draws still queued for the texture go first; a texture of another renderer is refused.
  if (was == texture ? SDL_RenderFlush(r) != 0 : SDL_SetRenderTarget(r, texture) != 0) return;
  w.attach(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, 0, 0);
  if (was == texture) return;  // SDL_DestroyTexture unsets it
  SDL_SetRenderTarget(r, was);
  if (!was) return;  // SDL puts back the window's own viewport and clip
  SDL_RenderSetViewport(r, &viewport);
  SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
}

}  // namespace

GlTargets::GlTargets(SDL_Renderer* renderer) {
  if (g_watched.renderer || !renderer) return;
  if (auto attach = framebuffer_texture(renderer)) {
    g_watched = {renderer, attach};
    active_ = true;
  }
}

GlTargets::~GlTargets() {
  if (active_) g_watched = {};
}

void destroy_texture(SDL_Texture* texture) {
  if (texture && g_watched.attach) detach(g_watched, texture);
  SDL_DestroyTexture(texture);
}

}  // namespace sdl
