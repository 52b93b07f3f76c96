// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <span>

#include "engine/services/preferences.h"

namespace sdl {

// A rectangle in desktop points: a display's usable area or a window's place.
struct DesktopRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const DesktopRect&, const DesktopRect&) = default;
};

// How the window was left: its size and place as a plain window (kept while it is fullscreen
// or maximised, so leaving either comes back to them), and whether it was fullscreen or
// maximised. The size is the inside's, the place the top-left corner of its frame, which is
// where window managers put a new window; no place means centred.
struct WindowState {
  int width = 0, height = 0;
  std::optional<int> x, y;
  bool fullscreen = false;
  bool maximized = false;
  friend bool operator==(const WindowState&, const WindowState&) = default;
};

// The preference keys, named so that no app setting can take them.
namespace window_keys {
inline constexpr const char* kWidth = "windowWidth";
inline constexpr const char* kHeight = "windowHeight";
inline constexpr const char* kX = "windowX";
inline constexpr const char* kY = "windowY";
inline constexpr const char* kFullscreen = "windowFullscreen";
inline constexpr const char* kMaximized = "windowMaximized";
}  // namespace window_keys

// The smallest window a saved state may ask for; anything smaller is a damaged file.
inline constexpr int kSmallestWindowSide = 200;

// The saved state, or the default size, centred, where nothing was saved. A position is used
// only when both of its coordinates were saved.
WindowState load_window_state(const engine::Preferences& prefs, int default_width,
                              int default_height);

// Writes the keys whose values differ from what is stored (each write is a file write).
// The first failure is returned; the keys after it are still tried.
engine::Result<void> save_window_state(engine::Preferences& prefs, const WindowState& state);

// Fits a saved state to the displays there are now (their usable areas, the primary first):
// the window goes on the display that holds its centre, else the one it overlaps most, else the
// primary one, centred; it is made no larger than that display and moved wholly onto it. With no
// display known, only the size's lower bound applies.
WindowState fit_to_displays(WindowState state, std::span<const DesktopRect> displays);

}  // namespace sdl
