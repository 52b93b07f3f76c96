#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

float clamp01(float v) {
  return v > 0 ? std::min(v, 1.0f) : 0.0f;
}

}  // namespace

void ScrollView::set_content(RectTransform& content) {
  content_ = content.weak_as(&content);
}

void ScrollView::set_viewport(RectTransform& viewport) {
  viewport_ = viewport.weak_as(&viewport);
}

RectTransform* ScrollView::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return rect_transform();
}

bool ScrollView::span(Span& out) const {
  const RectTransform* v = viewport();
  const RectTransform* c = content();
  if (!v || !c) return false;
  out.view = v->window_rect();
  out.content = c->window_rect();
  out.range = {std::max(0.0f, out.content.w - out.view.w),
               std::max(0.0f, out.content.h - out.view.h)};
  return true;
}

Vec2 ScrollView::normalized_position() const {
  Span s;
  if (!span(s)) return {0, 1};
  const float x = s.range.x > 0 ? (s.view.x - s.content.x) / s.range.x : 0;
  const float y = s.range.y > 0 ? (s.view.y - s.content.y) / s.range.y : 1;
  return {clamp01(x), clamp01(y)};
}

void ScrollView::set_normalized_position(Vec2 p) {
  place(p, true, true);
}
void ScrollView::set_vertical_normalized_position(float v) {
  place({0, v}, false, true);
}
void ScrollView::set_horizontal_normalized_position(float h) {
  place({h, 0}, true, false);
}

void ScrollView::place(Vec2 p, bool x, bool y) {
  Span s;
  if (!span(s)) return;
  // Where the content's lower-left corner goes; short content rests at the top and left.
  const float want_x = s.view.x - clamp01(p.x) * s.range.x;
  const float want_y =
      s.range.y > 0 ? s.view.y - clamp01(p.y) * s.range.y : s.view.y + s.view.h - s.content.h;
  const Vec2 d{x ? want_x - s.content.x : 0, y ? want_y - s.content.y : 0};
  if (d.x == 0 && d.y == 0) return;
  Object& o = content()->object();
  o.set_position(o.position() + Vec3{d.x, d.y, 0});
}

void ScrollView::scroll_by(Vec2 pixels) {
  Span s;
  if (!span(s)) return;
  Vec2 p{s.range.x > 0 ? (s.view.x - (s.content.x + pixels.x)) / s.range.x : 0,
         s.range.y > 0 ? (s.view.y - (s.content.y + pixels.y)) / s.range.y : 1};
  place(p, horizontal, vertical);
}

void ScrollView::drag(Vec2 p) {
  scroll_by(p - last_);
  last_ = p;
}

// Turning the wheel away from the user shows what lies above (or to the left).
bool ScrollView::wheel(float notches) {
  if (!vertical && !horizontal) return false;
  const Canvas* c = rect_transform() ? rect_transform()->canvas() : nullptr;
  const float step = notches * wheel_step * (c ? c->scale() : 1);
  scroll_by(vertical ? Vec2{0, -step} : Vec2{step, 0});
  return true;
}

}  // namespace engine
