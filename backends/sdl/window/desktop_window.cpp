// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/window/desktop_window.h"

#include "backends/sdl/window/x11_window.h"

#include <algorithm>
#include <cmath>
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

// The smallest window, in points, each way: the narrowest phone portrait (360 x 640) and its
// landscape (640 x 360) both fit, and below it texts and controls would shrink past reading.
constexpr int kMinimumSide = 360;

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

int DesktopWindow::units(int points) const {
  return int(std::lround(float(points) * units_per_point_));
}

int DesktopWindow::points(int units) const {
  return int(std::lround(float(units) / units_per_point_));
}

void DesktopWindow::set_units_per_point(float units) {
  if (!window_) {
    units_per_point_ = units;
    return;
  }
  observe();
  const int w = points(state_.width), h = points(state_.height);
  units_per_point_ = units;
  state_.width = this->units(w);
  state_.height = this->units(h);
  keep_minimum_size();
  SDL_SetWindowSize(window_, state_.width, state_.height);
}

void DesktopWindow::keep_minimum_size() {
  if (!window_) return;
  // A size asked for below the minimum is still what it was asked to be.
  SDL_SetWindowMinimumSize(window_, std::min(units(kMinimumSide), state_.width),
                           std::min(units(kMinimumSide), state_.height));
}

WindowPtr DesktopWindow::open(const std::string& title, Uint32 flags) {
  WindowState saved = load_window_state(prefs_, request_.width, request_.height);
  if (request_.size_given) {
    saved.width = request_.width;
    saved.height = request_.height;
  }
  saved.width = units(saved.width);
  saved.height = units(saved.height);
  const std::vector<DesktopRect> displays = usable_displays();
  state_ = fit_to_displays(saved, displays);
  if (request_.size_given) {
    // Exactly what was asked for, even where it is larger than the display.
    state_.width = units(request_.width);
    state_.height = units(request_.height);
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
  // SDL asks the window manager for the switch. With none, nobody carries it out and the window
  // would keep its size while SDL reported the screen's: it is moved and sized here instead.
  const bool by_hand = x11_without_window_manager(window_);
  if (!by_hand) return;
  if (full) {
    // SDL has the plain size at once, or it would report the screen's until the server's
    // answer, and that is what observe() would keep.
    SDL_SetWindowSize(window_, state_.width, state_.height);
    SDL_SetWindowPosition(window_, state_.x.value_or(int(SDL_WINDOWPOS_CENTERED)),
                          state_.y.value_or(int(SDL_WINDOWPOS_CENTERED)));
  } else {
    cover_display();
  }
}

void DesktopWindow::cover_display() {
  SDL_Rect r;
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &r) == 0)
    x11_cover(window_, {r.x, r.y, r.w, r.h});
}

void DesktopWindow::finish_opening() {
  if (!window_) return;
  keep_minimum_size();
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) && x11_without_window_manager(window_))
    cover_display();
}

engine::Result<void> DesktopWindow::save() {
  if (!window_) return {};
  observe();
  const Uint32 flags = SDL_GetWindowFlags(window_);
  state_.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
  state_.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
  WindowState kept = state_;
  kept.width = points(state_.width);
  kept.height = points(state_.height);
  return save_window_state(prefs_, kept);
}

}  // namespace sdl
