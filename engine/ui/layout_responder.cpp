// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/layout_responder.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

// Runs a stored layout against the nearest canvas at or above the object, and skips the run while
// that canvas and its size are the same as last time.
const Canvas* canvasAbove(const Object& o) {
  for (const Object* p = &o; p; p = p->parent())
    if (const auto* c = p->get<Canvas>()) return c;
  return nullptr;
}

}  // namespace

void LayoutResponder::set(Layout layout) {
  layout_ = std::move(layout);
  // Forgetting the canvas makes the new layout run even at an unchanged size.
  last_canvas_ = nullptr;
  if (const Canvas* c = canvasAbove(object())) respond(*c);
}

void LayoutResponder::respond(const Canvas& canvas) {
  const Vec2 size = canvas.size();
  if (&canvas == last_canvas_ && size.x == last_width_ && size.y == last_height_) return;
  last_canvas_ = &canvas;
  last_width_ = size.x;
  last_height_ = size.y;
  if (layout_) layout_(canvas);
}

void LayoutResponder::on_enable() {
  if (const Canvas* c = canvasAbove(object())) respond(*c);
}

}  // namespace engine
