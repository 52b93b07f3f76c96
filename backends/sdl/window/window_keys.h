// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "backends/sdl/sdl_handles.h"

namespace sdl {

// The keys a desktop window answers on every screen, before the app sees any input.
enum class WindowKey { None, ToggleFullscreen, Quit };

// F11 and Alt+Enter toggle fullscreen, Ctrl+Q quits. Held keys repeat nothing, and a key with
// other modifiers as well (Ctrl+Alt+Q, Alt+F11) is left to the desktop.
WindowKey window_key(const SDL_Event& e);

}  // namespace sdl
