// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>

#include "backends/sdl/sdl_handles.h"
#include "backends/sdl/window/window_state.h"
#include "engine/services/preferences.h"

namespace sdl {

// The program's window on the desktop: opened as it was left (fitted to the displays there are
// now), fullscreen on request, and its state written back to the preferences at the end.
// Whether SDL is told to use its software renderer (SDL_RENDER_DRIVER=software).
bool software_renderer_requested();
// The software renderer draws into the window's surface, which SDL would otherwise back with
// an OpenGL texture: the GL driver loaded (on Mesa all of LLVM) for one copy a frame that the
// plain X11 or Wayland framebuffer does as well. Call before the software renderer is made;
// SDL_FRAMEBUFFER_ACCELERATION in the environment still wins.
void use_plain_window_surface();

class DesktopWindow {
 public:
  // A size chosen on the command line wins over the saved one.
  struct Request {
    int width = 0, height = 0;
    bool size_given = false;
  };

  DesktopWindow(engine::Preferences& prefs, Request request);

  // The saved size and the requested one are in window points; SDL's window units may be
  // larger (an X11 desktop at twice the usual density has two to a point). Before open(), or
  // after it to size the open window anew.
  void set_units_per_point(float units);

  // Opens the window; empty on failure (SDL_GetError() says why).
  WindowPtr open(const std::string& title, Uint32 flags);
  // Once the renderer is made (SDL makes the window anew for an OpenGL renderer): limits how
  // small a person may make the window, and opened fullscreen, covers the screen where no
  // window manager does.
  void finish_opening();
  // After a window event: notes the plain window's size and place while it is one.
  void observe();
  void toggle_fullscreen();
  // Writes the state the window is in now.
  engine::Result<void> save();

  // The state that open() used or that save() would write, in SDL's window units.
  const WindowState& state() const { return state_; }

 private:
  int units(int points) const;
  int points(int units) const;
  void keep_minimum_size();
  void cover_display();

  engine::Preferences& prefs_;
  Request request_;
  float units_per_point_ = 1;
  WindowState state_;
  SDL_Window* window_ = nullptr;
};

}  // namespace sdl
