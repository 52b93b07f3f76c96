// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "backends/sdl/sdl_handles.h"
#include "engine/input/input_event.h"
#include "engine/input/key.h"

namespace sdl {

// Turns SDL events into engine input events in output pixels (origin bottom-left).
//
// Mouse positions arrive in window points and are scaled by the high-DPI ratio; finger
// positions arrive as 0..1 of the window. The mouse events SDL makes up from touches are
// dropped, since the engine's input drives the pointer from the first finger itself. Escape,
// the Android back key and the mouse's back button (X1) are the back key. A file dropped on
// the window is a drop with its path (the caller frees SDL's copy of the name). The app's keys
// (app_key) are key events, their repeats marked as such.
class EventTranslator {
 public:
  // Window size in points and renderer output size in pixels.
  void set_sizes(int window_w, int window_h, int output_w, int output_h);

  // Appends what `e` means to `out`; returns false for events that are not input.
  bool translate(const SDL_Event& e, std::vector<engine::InputEvent>& out);
  // The engine key that `sym` with modifiers `mod` stands for, if any.
  static std::optional<engine::Key> app_key(SDL_Keycode sym, Uint16 mod);
  // Whether a finger event has been seen.
  bool saw_touch() const { return saw_touch_; }

 private:
  engine::Vec2 from_window(float x, float y) const;
  int finger_id(SDL_FingerID f, bool release);

  float ratio_x_ = 1, ratio_y_ = 1;
  float out_w_ = 1, out_h_ = 1;
  std::map<SDL_FingerID, int> fingers_;
  int next_finger_ = 0;
  bool saw_touch_ = false;
};

}  // namespace sdl
