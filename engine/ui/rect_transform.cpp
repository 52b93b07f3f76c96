#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

Vec2 mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

}  // namespace

RectTransform::RectTransform(Vec2 anchor_min, Vec2 anchor_max, Vec2 offset_min, Vec2 offset_max,
                             Vec2 pivot)
    : anchor_min_(anchor_min),
      anchor_max_(anchor_max),
      pivot_(pivot),
      anchored_(offset_min + mul(pivot, offset_max - offset_min)),
      size_delta_(offset_max - offset_min) {}

RectTransform& RectTransform::stretch(Object& object, float inset) {
  return object.add<RectTransform>(Vec2{0, 0}, Vec2{1, 1}, Vec2{inset, inset},
                                   Vec2{-inset, -inset});
}

Rect RectTransform::parent_frame() const {
  const Object* p = object().parent();
  if (!p) return {};
  if (const auto* rt = p->get<RectTransform>()) return rt->rect();
  if (const auto* c = p->get<Canvas>()) return {0, 0, c->size().x, c->size().y};
  return {};
}

Vec2 RectTransform::anchor_reference(const Rect& frame) const {
  const Vec2 a{lerp(anchor_min_.x, anchor_max_.x, pivot_.x),
               lerp(anchor_min_.y, anchor_max_.y, pivot_.y)};
  return Vec2{frame.x, frame.y} + mul(Vec2{frame.w, frame.h}, a);
}

void RectTransform::sync() const {
  Object& o = object();
  if (o.get<Canvas>()) return;  // a canvas places itself
  // The nearest element above first, so that world positions read through it are current.
  for (const Object* p = o.parent(); p; p = p->parent())
    if (const auto* rt = p->get<RectTransform>()) {
      rt->sync();
      break;
    }
  const Rect frame = parent_frame();
  const Vec2 now = o.local_position().xy();
  if (synced_ && synced_parent_ != o.parent())
    anchored_ = now - anchor_reference(frame);  // re-parented: the object's values hold
  else if (synced_ && now != synced_local_)
    anchored_ = anchored_ + (now - synced_local_);  // moved from outside
  write_position(frame);
}

void RectTransform::write_position(const Rect& frame) const {
  Object& o = object();
  const Vec2 want = anchor_reference(frame) + anchored_;
  const Vec3 now = o.local_position();
  if (now.xy() != want) o.set_local_position({want.x, want.y, now.z});
  synced_local_ = want;
  synced_parent_ = o.parent();
  synced_ = true;
}

Vec2 RectTransform::offset_min() const {
  sync();
  return anchored_ - mul(pivot_, size_delta_);
}

Vec2 RectTransform::offset_max() const {
  sync();
  return anchored_ + mul(Vec2{1 - pivot_.x, 1 - pivot_.y}, size_delta_);
}

Vec2 RectTransform::anchored_position() const {
  sync();
  return anchored_;
}

void RectTransform::set_layout(Vec2 anchor_min, Vec2 anchor_max, Vec2 offset_min, Vec2 offset_max) {
  anchor_min_ = anchor_min;
  anchor_max_ = anchor_max;
  set_offsets(offset_min, offset_max);
}

void RectTransform::set_anchors(Vec2 min, Vec2 max) {
  sync();
  anchor_min_ = min;
  anchor_max_ = max;
  write_position(parent_frame());
}

void RectTransform::set_offsets(Vec2 min, Vec2 max) {
  sync();
  size_delta_ = max - min;
  anchored_ = min + mul(pivot_, size_delta_);
  write_position(parent_frame());
}

void RectTransform::set_anchored_position(Vec2 position) {
  sync();
  anchored_ = position;
  write_position(parent_frame());
}

void RectTransform::set_size(Vec2 size) {
  sync();
  const Rect frame = parent_frame();
  size_delta_ = size - mul(Vec2{frame.w, frame.h}, anchor_max_ - anchor_min_);
  write_position(frame);
}

void RectTransform::set_pivot(Vec2 pivot) {
  const Vec2 min = offset_min();
  pivot_ = pivot;
  anchored_ = min + mul(pivot_, size_delta_);
  write_position(parent_frame());
}

Vec2 RectTransform::size() const {
  if (const auto* c = object().get<Canvas>()) return c->size();
  const Rect frame = parent_frame();
  return mul(Vec2{frame.w, frame.h}, anchor_max_ - anchor_min_) + size_delta_;
}

Rect RectTransform::rect() const {
  const Vec2 s = size();
  if (object().get<Canvas>()) return {0, 0, s.x, s.y};
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect RectTransform::window_rect() const {
  sync();
  const Vec3 p = object().position();
  const Vec3 k = object().world_scale();
  const Rect r = rect();
  const float x0 = p.x + r.x * k.x, x1 = p.x + (r.x + r.w) * k.x;
  const float y0 = p.y + r.y * k.y, y1 = p.y + (r.y + r.h) * k.y;
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

Rect RectTransform::canvas_rect() const {
  const Rect w = window_rect();
  const Canvas* c = canvas();
  if (!c) return w;
  const Vec3 o = c->object().position();
  const float s = c->scale();
  return {(w.x - o.x) / s, (w.y - o.y) / s, w.w / s, w.h / s};
}

Canvas* RectTransform::canvas() const {
  for (const Object* o = &object(); o; o = o->parent())
    if (auto* c = o->get<Canvas>()) return c;
  return nullptr;
}

}  // namespace engine
