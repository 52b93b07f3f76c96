// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

float clamp01(float v) {
  return v > 0 ? std::min(v, 1.0f) : 0.0f;
}

// How far content dragged `over` pixels past an end is shown past it: about half of the first
// pixels, less and less after, never a whole viewport.
float rubber(float over, float view) {
  if (view <= 0) return 0;
  const float shown = (1 - 1 / (std::abs(over) * 0.55f / view + 1)) * view;
  return over < 0 ? -shown : shown;
}

// Past an end by this little, a spring or a glide is done.
constexpr float kRestPixels = 0.5f;
// A glide slower than this, in pixels per second (a sixth of a pixel a frame), stops.
constexpr float kRestSpeed = 10;
// Share of the way to a revealed item covered per second of frames (exponential approach).
constexpr float kRevealRate = 14;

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
  out.lo.x = out.view.x - out.range.x;
  out.hi.x = out.view.x;
  // Short content rests at the top.
  out.lo.y = out.range.y > 0 ? out.view.y - out.range.y : out.view.y + out.view.h - out.content.h;
  out.hi.y = out.range.y > 0 ? out.view.y : out.lo.y;
  return true;
}

float ScrollView::frame_time() const {
  const Scene* s = object().scene();
  const Engine* e = s ? s->engine() : nullptr;
  return e ? e->clock().delta() : 0.0f;
}

void ScrollView::keep_moving() {
  Scene* s = object().scene();
  if (Engine* e = s ? s->engine() : nullptr) e->keep_awake();
}

float ScrollView::unit_pixels() const {
  const RectTransform* rt = rect_transform();
  if (!rt) return 1;
  const Vec2 size = rt->size();
  const Rect r = rt->window_rect();
  if (size.y > 0) return r.h / size.y;
  if (size.x > 0) return r.w / size.x;
  const Canvas* c = rt->canvas();
  return c ? c->scale() : 1;
}

Vec2 ScrollView::normalized_position() const {
  Span s;
  if (!span(s)) return {0, 1};
  const float x = s.range.x > 0 ? (s.view.x - s.content.x) / s.range.x : 0;
  const float y = s.range.y > 0 ? (s.view.y - s.content.y) / s.range.y : 1;
  return {clamp01(x), clamp01(y)};
}

void ScrollView::set_normalized_position(Vec2 p) {
  stop();
  place(p, true, true);
}
void ScrollView::set_vertical_normalized_position(float v) {
  stop();
  place({0, v}, false, true);
}
void ScrollView::set_horizontal_normalized_position(float h) {
  stop();
  place({h, 0}, true, false);
}

void ScrollView::move_content(Vec2 d) {
  if (d.x == 0 && d.y == 0) return;
  Object& o = content()->object();
  o.set_position(o.position() + Vec3{d.x, d.y, 0});
}

void ScrollView::place(Vec2 p, bool x, bool y) {
  Span s;
  if (!span(s)) return;
  // Where the content's lower-left corner goes; short content rests at the top and left.
  const float want_x = s.view.x - clamp01(p.x) * s.range.x;
  const float want_y =
      s.range.y > 0 ? s.view.y - clamp01(p.y) * s.range.y : s.view.y + s.view.h - s.content.h;
  move_content({x ? want_x - s.content.x : 0, y ? want_y - s.content.y : 0});
}

void ScrollView::scroll_by(Vec2 pixels) {
  Span s;
  if (!span(s)) return;
  Vec2 p{s.range.x > 0 ? (s.view.x - (s.content.x + pixels.x)) / s.range.x : 0,
         s.range.y > 0 ? (s.view.y - (s.content.y + pixels.y)) / s.range.y : 1};
  place(p, horizontal, vertical);
}

void ScrollView::begin_drag(Vec2 p) {
  stop();
  dragging_ = true;
  last_ = drag_pointer_ = p;
  Span s;
  if (span(s)) drag_content_ = {s.content.x, s.content.y};
}

void ScrollView::drag(Vec2 p) {
  Span s;
  if (!span(s)) return;
  const Vec2 before{s.content.x, s.content.y};
  if (!elastic) {
    scroll_by(p - last_);
  } else {
    // Measured from the start of the drag, so coming back undoes a stretch exactly.
    const Vec2 want = drag_content_ + (p - drag_pointer_);
    const auto shown = [](float w, float lo, float hi, float view) {
      if (w < lo) return lo + rubber(w - lo, view);
      if (w > hi) return hi + rubber(w - hi, view);
      return w;
    };
    move_content({horizontal ? shown(want.x, s.lo.x, s.hi.x, s.view.w) - before.x : 0,
                  vertical ? shown(want.y, s.lo.y, s.hi.y, s.view.h) - before.y : 0});
  }
  last_ = p;
  // The speed a release hands to the glide: recent frames count most.
  const float dt = frame_time();
  if (dt > 0 && span(s)) {
    const Vec2 now = (Vec2{s.content.x, s.content.y} - before) * (1 / dt);
    const float k = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (now - velocity_) * k;
  }
}

void ScrollView::end_drag(Vec2) {
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

// Turning the wheel away from the user shows what lies above (or to the left).
bool ScrollView::scroll_wheel(float notches) {
  if (!vertical && !horizontal) return false;
  stop();
  const float step = notches * wheel_step * unit_pixels();
  scroll_by(vertical ? Vec2{0, -step} : Vec2{step, 0});
  return true;
}

Vec2 ScrollView::visible_fraction() const {
  Span s;
  if (!span(s)) return {1, 1};
  return {s.content.w > s.view.w ? s.view.w / s.content.w : 1,
          s.content.h > s.view.h ? s.view.h / s.content.h : 1};
}

void ScrollView::page(float pages) {
  Span s;
  if (!span(s)) return;
  stop();
  const float step = wheel_step * unit_pixels();
  if (vertical) {
    scroll_by({0, pages * std::max(s.view.h - step, s.view.h / 2)});
  } else if (horizontal) {
    scroll_by({-pages * std::max(s.view.w - step, s.view.w / 2), 0});
  }
}

bool ScrollView::scroll_key(Key k) {
  if (!vertical && !horizontal) return false;
  switch (k) {
    case Key::PageUp:
      page(-1);
      return true;
    case Key::PageDown:
      page(1);
      return true;
    case Key::Home:
    case Key::End: {
      const float to = (k == Key::Home) == vertical ? 1.0f : 0.0f;
      if (vertical) {
        set_vertical_normalized_position(to);
      } else {
        set_horizontal_normalized_position(to);
      }
      return true;
    }
    default:
      return false;
  }
}

void ScrollView::reveal(RectTransform& item, float padding) {
  velocity_ = {};
  reveal_ = item.weak_as(&item);
  reveal_padding_ = padding;
}

bool ScrollView::reveal_target(const Span& s, Vec2& target) const {
  const RectTransform* item = reveal_.get();
  if (!item) return false;
  const Rect r = item->window_rect();
  const float pad = reveal_padding_ * unit_pixels();
  // The shift that brings [a, a + size] inside [from, from + view], centred if it cannot fit.
  const auto shift = [pad](float a, float size, float from, float view) {
    if (size + 2 * pad > view) return from + (view - size) / 2 - a;
    if (a - pad < from) return from - (a - pad);
    if (a + size + pad > from + view) return from + view - (a + size + pad);
    return 0.0f;
  };
  target = {s.content.x, s.content.y};
  if (horizontal)
    target.x = std::clamp(target.x + shift(r.x, r.w, s.view.x, s.view.w), s.lo.x, s.hi.x);
  if (vertical)
    target.y = std::clamp(target.y + shift(r.y, r.h, s.view.y, s.view.h), s.lo.y, s.hi.y);
  return true;
}

void ScrollView::settle(const Span& s, float dt) {
  const Vec2 at{s.content.x, s.content.y};
  Vec2 to = at;
  const auto axis = [&](bool on, float pos, float lo, float hi, float& v) {
    if (!on) return pos;
    const float over = pos < lo ? pos - lo : pos > hi ? pos - hi : 0;
    if (over != 0) {
      v = 0;
      if (!elastic) return pos;  // placed there by code: left where it is
      // Back along an exponential: most of the way within spring_time.
      const float left = over * std::exp(-dt * 3 / std::max(spring_time, 1e-3f));
      return std::abs(left) < kRestPixels ? pos - over : pos - over + left;
    }
    if (!inertia || v == 0) return pos;
    float next = pos + v * dt;
    v *= std::pow(std::clamp(deceleration_rate, 0.0f, 1.0f), dt);
    if (std::abs(v) < kRestSpeed) v = 0;
    if (!elastic && (next < lo || next > hi)) {
      next = std::clamp(next, lo, hi);
      v = 0;
    }
    return next;
  };
  to.x = axis(horizontal, at.x, s.lo.x, s.hi.x, velocity_.x);
  to.y = axis(vertical, at.y, s.lo.y, s.hi.y, velocity_.y);
  move_content(to - at);
  if (to.x != at.x || to.y != at.y) keep_moving();
}

void ScrollView::update() {
  if (dragging_ || (!revealing() && !inertia && !elastic)) return;
  const float dt = frame_time();
  Span s;
  if (dt <= 0 || !span(s)) return;
  Vec2 target;
  if (reveal_target(s, target)) {
    const Vec2 at{s.content.x, s.content.y};
    Vec2 d = (target - at) * std::min(1.0f, dt * kRevealRate);
    if (std::abs(target.x - at.x) < kRestPixels && std::abs(target.y - at.y) < kRestPixels)
      d = target - at;
    move_content(d);
    if (d.x != 0 || d.y != 0) keep_moving();
    return;
  }
  settle(s, dt);
}

}  // namespace engine
