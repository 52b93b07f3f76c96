// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/button.h"

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace engine {

void Button::pointer_down(Vec2) {
  held_ = 0;
  long_pressed_ = false;
}

void Button::click() {
  if (!long_pressed_) on_click.invoke();
  long_pressed_ = false;
}

void Button::update() {
  // A press taken by a drag (a scroll view) is no longer pressed: it never becomes long.
  if (!pressed() || long_pressed_ || on_long_press.empty()) return;
  const Scene* s = object().scene();
  const Engine* e = s ? s->engine() : nullptr;
  held_ += e ? e->clock().delta() : 0.0f;
  if (held_ < long_press_seconds) return;
  long_pressed_ = true;
  on_long_press.invoke();
}

}  // namespace engine
