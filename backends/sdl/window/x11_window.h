// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "backends/sdl/sdl_handles.h"
#include "backends/sdl/window/window_state.h"

namespace sdl {

// Whether `window` is an X11 window on a server where no window manager runs (none has set
// _NET_SUPPORTING_WM_CHECK on the root window). There nobody carries out fullscreen, which SDL
// asks a window manager for.
bool x11_without_window_manager(SDL_Window* window);

// Moves and sizes the X11 window over `area` itself; the server's answer comes back to SDL as
// a window event like any other change of size.
void x11_cover(SDL_Window* window, const DesktopRect& area);

}  // namespace sdl
