// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/window/window_keys.h"

namespace sdl {

// Maps a fresh key press to a window command by its key and exact modifiers; everything else gives
// None.
WindowKey window_key(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN || e.key.repeat != 0) return WindowKey::None;
  // Lock keys are states, not modifiers a person holds.
  const auto mods = SDL_Keymod(e.key.keysym.mod & (KMOD_CTRL | KMOD_SHIFT | KMOD_ALT | KMOD_GUI));
  // Either Alt key will do, as KMOD_ALT covers both. With Ctrl+Alt+Enter, Ctrl's bit survives the
  // mask, so this is false.
  const bool alt_only = (mods & KMOD_ALT) && !(mods & ~KMOD_ALT);
  const bool ctrl_only = (mods & KMOD_CTRL) && !(mods & ~KMOD_CTRL);
  switch (e.key.keysym.sym) {
    case SDLK_F11:
      return mods == KMOD_NONE ? WindowKey::ToggleFullscreen : WindowKey::None;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return alt_only ? WindowKey::ToggleFullscreen : WindowKey::None;
    case SDLK_q:
      return ctrl_only ? WindowKey::Quit : WindowKey::None;
    default:
      return WindowKey::None;
  }
}

}  // namespace sdl
