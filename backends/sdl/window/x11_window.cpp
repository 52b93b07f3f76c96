// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/window/x11_window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <optional>

namespace sdl {
namespace {

// Reaches past SDL to the X11 display and window to ask whether a window manager runs and to place
// the window directly. Windows on other video systems yield no handles, so the query answers false
// and the move does nothing.
struct X11Window {
  Display* display = nullptr;
  Window window = 0;
};

std::optional<X11Window> x11_of(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo reads this version and fails if it is not filled in.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return std::nullopt;
  return X11Window{info.info.x11.display, info.info.x11.window};
}

}  // namespace

bool x11_without_window_manager(SDL_Window* window) {
  const auto x = x11_of(window);
  if (!x) return false;
  const Atom check = XInternAtom(x->display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return true;  // no client ever named it
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int got = XGetWindowProperty(x->display, DefaultRootWindow(x->display), check, 0, 1, False,
                                     XA_WINDOW, &type, &format, &count, &after, &data);
  // Success alone is not enough: a property that is not set also returns Success, with type None.
  const bool found = got == Success && type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return !found;
}

void x11_cover(SDL_Window* window, const DesktopRect& area) {
  const auto x = x11_of(window);
  // X rejects a zero size, and a negative one would turn huge as unsigned.
  if (!x || area.w <= 0 || area.h <= 0) return;
  XMoveResizeWindow(x->display, x->window, area.x, area.y, unsigned(area.w), unsigned(area.h));
  // Xlib buffers requests; this sends the move now.
  XFlush(x->display);
}

}  // namespace sdl
