// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::test {

// An engine with one canvas, and the pointer actions a user makes, one frame each.
class UiFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;

  explicit UiFixture(Vec2 window = Canvas::kReference) {
    engine.ui().set_window_size(window);
    canvas_object = &engine.scene().create("canvas");
    canvas = &canvas_object->add<Canvas>();
  }

  // A child with a layout, in canvas units.
  Object& element(Object& parent, std::string name, Vec2 anchor_min, Vec2 anchor_max,
                  Vec2 offset_min, Vec2 offset_max) {
    Object& o = parent.create_child(std::move(name));
    o.add<RectTransform>(anchor_min, anchor_max, offset_min, offset_max);
    return o;
  }
  // A fixed rectangle measured from the parent's lower-left corner.
  Object& box(Object& parent, std::string name, Rect r) {
    return element(parent, std::move(name), {0, 0}, {0, 0}, {r.x, r.y}, {r.x + r.w, r.y + r.h});
  }
  Button& button(Object& parent, std::string name, Rect r, int* clicks = nullptr) {
    Object& o = box(parent, std::move(name), r);
    o.add<Image>();
    Button& b = o.add<Button>();
    if (clicks) b.on_click.add([clicks] { ++*clicks; });
    return b;
  }

  void frame() { engine.frame(kDt); }
  void press(Vec2 p) {
    engine.input().press(0, p);
    frame();
  }
  void move(Vec2 p) {
    engine.input().move(p);
    frame();
  }
  void release(Vec2 p) {
    engine.input().release(0, p);
    frame();
  }
  void tap(Vec2 p) {
    press(p);
    release(p);
  }

  Engine engine;
  Object* canvas_object = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace engine::test
