// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/ui/control.h"
#include "engine/ui/listeners.h"

namespace engine {

// Calls its listeners when a press that began on it is released over it, as a phone button.
// With long-press listeners, a press held for `long_press_seconds` (not taken by a drag) calls
// those at once instead, and its release clicks nothing.
class Button final : public Control {
 public:
  Listeners<> on_click;
  Listeners<> on_long_press;
  float long_press_seconds = 0.5f;

 protected:
  void pointer_down(Vec2) override;
  void click() override;
  void update() override;

 private:
  float held_ = 0;
  bool long_pressed_ = false;  // this press was a long press: its release is not a click
};

}  // namespace engine
