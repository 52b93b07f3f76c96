// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/scene/weak.h"
#include "engine/ui/control.h"
#include "engine/ui/listeners.h"

namespace engine {

class RectTransform;

// A value from 0 to 1 set by pressing and dragging along the slider's rectangle.
class Slider : public Control {
 public:
  enum class Direction { LeftToRight, BottomToTop };

  explicit Slider(float value = 0) { set_value_without_notify(value); }

  Direction direction = Direction::LeftToRight;
  Listeners<float> on_value_changed;

  float value() const { return value_; }
  // Clamped to 0..1 (not a number counts as 0); listeners hear only real changes.
  void set_value(float value);
  void set_value_without_notify(float value);
  // Elements that show the value: the fill spans from the start to the value, the handle
  // sits at it. Both are laid out through their anchors along the slider's direction.
  void set_fill(RectTransform& fill);
  void set_handle(RectTransform& handle);

 protected:
  DragStart drag_start() const override { return DragStart::AtOnce; }
  void pointer_down(Vec2 p) override { follow(p); }
  void drag(Vec2 p) override { follow(p); }

 private:
  void follow(Vec2 pointer);
  void show();

  float value_ = 0;
  Weak<RectTransform> fill_;
  Weak<RectTransform> handle_;
};

}  // namespace engine
