// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/window/desktop_window.h"

#include <vector>

namespace sdl {
namespace {

std::vector<DesktopRect> usable_displays() {
  std::vector<DesktopRect> out;
  const int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
      out.push_back({r.x, r.y, r.w, r.h});
  }
  return out;
}

constexpr Uint32 kNotPlain =
    SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN;

}  // namespace

bool software_renderer_requested() {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return driver && SDL_strcasecmp(driver, "software") == 0;
}

void use_plain_window_surface() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

DesktopWindow::DesktopWindow(engine::Preferences& prefs, Request request)
    : prefs_(prefs), request_(request) {}

WindowPtr DesktopWindow::open(const std::string& title, Uint32 flags) {
  WindowState saved = load_window_state(prefs_, request_.width, request_.height);
  if (request_.size_given) {
    saved.width = request_.width;
    saved.height = request_.height;
  }
  const std::vector<DesktopRect> displays = usable_displays();
  state_ = fit_to_displays(saved, displays);
  if (request_.size_given) {
    // Exactly what was asked for, even where it is larger than the display.
    state_.width = request_.width;
    state_.height = request_.height;
  }
  if (state_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (state_.maximized) flags |= SDL_WINDOW_MAXIMIZED;
  const int x = state_.x.value_or(int(SDL_WINDOWPOS_CENTERED));
  const int y = state_.y.value_or(int(SDL_WINDOWPOS_CENTERED));
  WindowPtr window(SDL_CreateWindow(title.c_str(), x, y, state_.width, state_.height, flags));
  window_ = window.get();
  return window;
}

void DesktopWindow::observe() {
  if (!window_ || (SDL_GetWindowFlags(window_) & kNotPlain) != 0) return;
  int x = 0, y = 0, top = 0, left = 0;
  SDL_GetWindowSize(window_, &state_.width, &state_.height);
  SDL_GetWindowPosition(window_, &x, &y);
  // Window managers place a new window by its frame, so the frame's corner is what is kept;
  // the inside's corner would creep down by a title bar every run.
  if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) top = left = 0;
  state_.x = x - left;
  state_.y = y - top;
}

void DesktopWindow::toggle_fullscreen() {
  if (!window_) return;
  observe();
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

engine::Result<void> DesktopWindow::save() {
  if (!window_) return {};
  observe();
  const Uint32 flags = SDL_GetWindowFlags(window_);
  state_.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
  state_.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
  return save_window_state(prefs_, state_);
}

}  // namespace sdl
