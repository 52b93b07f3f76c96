// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/window/window_state.h"

#include <algorithm>
#include <cstdint>

namespace sdl {
namespace {

// Reads the window's state from the preferences, writes it back, and fits it to the displays.
// Loading takes stored numbers as they are; it is fit_to_displays that bounds size and place.
// Since a saved coordinate may be any int, edges and centres are computed in long long, where the
// sums cannot overflow.
long long overlap(const DesktopRect& a, const DesktopRect& b) {
  auto end = [](int from, int size) { return static_cast<long long>(from) + size; };
  const long long w = std::min(end(a.x, a.w), end(b.x, b.w)) - std::max(a.x, b.x);
  const long long h = std::min(end(a.y, a.h), end(b.y, b.h)) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

bool holds(const DesktopRect& d, long long x, long long y) {
  return x >= d.x && x < static_cast<long long>(d.x) + d.w && y >= d.y &&
         y < static_cast<long long>(d.y) + d.h;
}

// The display the window belongs on, or nullopt when it is on none of them.
std::optional<std::size_t> home_display(const DesktopRect& window,
                                        std::span<const DesktopRect> displays) {
  // With two 1920-wide displays side by side, a window at x 1900, 800 wide, has its centre at 2300
  // and belongs to the second.
  const long long cx = static_cast<long long>(window.x) + window.w / 2;
  const long long cy = static_cast<long long>(window.y) + window.h / 2;
  for (std::size_t i = 0; i < displays.size(); ++i)
    if (holds(displays[i], cx, cy)) return i;
  std::optional<std::size_t> best;
  long long most = 0;
  for (std::size_t i = 0; i < displays.size(); ++i) {
    const long long o = overlap(window, displays[i]);
    // Strictly more: on a tie the earlier display stays, and with no overlap at all the result
    // stays empty.
    if (o > most) {
      most = o;
      best = i;
    }
  }
  return best;
}

// Writes `value` under `key` unless it is stored already; remembers the first failure.
void keep(engine::Preferences& prefs, const char* key, int32_t value,
          engine::Result<void>& first_error) {
  // A missing key would read back as `value`, the default passed here, and look stored already;
  // has_key tells the two apart.
  if (prefs.has_key(key) && prefs.get_int(key, value) == value) return;
  // first_error holds true until something fails, so later failures do not replace the first.
  if (auto written = prefs.set_int(key, value); !written && first_error) first_error = written;
}

void forget(engine::Preferences& prefs, const char* key, engine::Result<void>& first_error) {
  if (!prefs.has_key(key)) return;
  if (auto removed = prefs.delete_key(key); !removed && first_error) first_error = removed;
}

}  // namespace

WindowState load_window_state(const engine::Preferences& prefs, int default_width,
                              int default_height) {
  using namespace window_keys;
  WindowState s;
  s.width = prefs.get_int(kWidth, default_width);
  s.height = prefs.get_int(kHeight, default_height);
  if (prefs.has_key(kX) && prefs.has_key(kY)) {
    s.x = prefs.get_int(kX, 0);
    s.y = prefs.get_int(kY, 0);
  }
  // Only 1 counts as set; any other stored number reads as false.
  s.fullscreen = prefs.get_int(kFullscreen, 0) == 1;
  s.maximized = prefs.get_int(kMaximized, 0) == 1;
  return s;
}

engine::Result<void> save_window_state(engine::Preferences& prefs, const WindowState& state) {
  using namespace window_keys;
  engine::Result<void> first_error;
  keep(prefs, kWidth, state.width, first_error);
  keep(prefs, kHeight, state.height, first_error);
  if (state.x && state.y) {
    keep(prefs, kX, *state.x, first_error);
    keep(prefs, kY, *state.y, first_error);
  } else {
    // A centred window forgets any older place.
    forget(prefs, kX, first_error);
    forget(prefs, kY, first_error);
  }
  keep(prefs, kFullscreen, state.fullscreen ? 1 : 0, first_error);
  keep(prefs, kMaximized, state.maximized ? 1 : 0, first_error);
  return first_error;
}

WindowState fit_to_displays(WindowState s, std::span<const DesktopRect> displays) {
  // The lower bound goes first so that the display's size wins later: on a display 150 wide the
  // window becomes 200, then 150.
  s.width = std::max(s.width, kSmallestWindowSide);
  s.height = std::max(s.height, kSmallestWindowSide);
  if (displays.empty()) return s;

  std::optional<std::size_t> on;
  if (s.x && s.y) on = home_display({*s.x, *s.y, s.width, s.height}, displays);
  // Both coordinates go together, as a place with only one would be neither centred nor usable.
  if (!on) s.x.reset(), s.y.reset();
  const DesktopRect& d = displays[on.value_or(0)];
  // A display smaller than the smallest window still gets a window it can hold.
  const int dw = std::max(d.w, 1), dh = std::max(d.h, 1);
  s.width = std::min(s.width, dw);
  s.height = std::min(s.height, dh);
  if (s.x && s.y) {
    // The size was cut to the display above, so the upper bound is never below the lower, which
    // std::clamp requires. On a display from 0 to 1920, a window 800 wide at 1500 moves to 1120.
    s.x = std::clamp(*s.x, d.x, d.x + dw - s.width);
    s.y = std::clamp(*s.y, d.y, d.y + dh - s.height);
  }
  return s;
}

}  // namespace sdl
