// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout_responder.h"

namespace engine {

namespace {

void visitResponders(Object& o, const Canvas& canvas) {
  for (const auto& c : o.components())
    if (auto* r = dynamic_cast<LayoutResponder*>(c.get())) r->respond(canvas);
  // Hidden panels too: they show laid out for the window they show in.
  for (const auto& child : o.children())
    if (!child->get<Canvas>()) visitResponders(*child, canvas);
}

}  // namespace

Vec2 Canvas::reference_for(Vec2 pixels, bool landscape_layouts) {
  return landscape_layouts && !portrait_window(pixels) ? kLandscapeReference : kReference;
}

float Canvas::scale_for(Vec2 pixels, bool landscape_layouts) {
  const Vec2 ref = reference_for(pixels, landscape_layouts);
  return std::min(pixels.x / ref.x, pixels.y / ref.y);
}

void Canvas::set_window_size(Vec2 pixels) {
  const Vec2 was = size();
  window_ = pixels.x > 0 && pixels.y > 0 ? pixels : kReference;
  scale_ = scale_for(window_, landscape_layouts_);
  const bool changed = size() != was;
  if (changed) {
    stamp_ = next_layout_stamp();
    note_transform_change();  // the elements on it lay out anew
  }
  apply();
  if (changed) tell_responders();
}

void Canvas::set_landscape_layouts(bool on) {
  if (on == landscape_layouts_) return;
  landscape_layouts_ = on;
  const Vec2 was = window_;
  window_ = {0, 0};  // forces the change through
  set_window_size(was);
}

void Canvas::tell_responders() {
  visitResponders(object(), *this);
}

void Canvas::on_enable() {
  note_transform_change();  // elements already below now lay out against this canvas
  const Scene* scene = object().scene();
  if (Engine* e = scene ? scene->engine() : nullptr)
    set_window_size(e->ui().window_size());
  else
    apply();
}

void Canvas::apply() {
  const float z = object().local_position().z;
  object().set_local_position({0, 0, z});
  object().set_local_scale({scale_, scale_, 1});
}

}  // namespace engine
