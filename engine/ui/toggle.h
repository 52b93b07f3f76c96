// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/scene/weak.h"
#include "engine/ui/control.h"
#include "engine/ui/listeners.h"

namespace engine {

class Graphic;

// An on/off switch. A click flips it. Setting the value from code also tells the listeners
// whenever the value changes, so code can drive a toggle and its reaction in one step.
class Toggle : public Control {
 public:
  explicit Toggle(bool on = false) : on_(on) {}

  Listeners<bool> on_value_changed;

  bool is_on() const { return on_; }
  // Listeners hear only real changes.
  void set_is_on(bool on);
  void set_is_on_without_notify(bool on);
  // A graphic (a check mark, a knob) enabled while the toggle is on.
  void set_graphic(Graphic& graphic);

 protected:
  void click() override { set_is_on(!on_); }

 private:
  void show();

  bool on_;
  Weak<Graphic> graphic_;
};

}  // namespace engine
