// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

float clamp01(float v) {
  // NaN fails the comparison and so becomes 0.
  return v > 0 ? std::min(v, 1.0f) : 0.0f;
}

}  // namespace

void Slider::set_value(float value) {
  const float v = clamp01(value);
  // Compared after clamping: at 1, a request for 1.5 becomes 1 and notifies nobody.
  if (v == value_) return;
  set_value_without_notify(v);
  on_value_changed.invoke(value_);
}

void Slider::set_value_without_notify(float value) {
  value_ = clamp01(value);
  show();
}

void Slider::set_fill(RectTransform& fill) {
  fill_ = fill.weak_as(&fill);
  show();
}

void Slider::set_handle(RectTransform& handle) {
  handle_ = handle.weak_as(&handle);
  show();
}

void Slider::follow(Vec2 p) {
  const RectTransform* rt = rect_transform();
  if (!rt) return;
  const Rect r = rt->window_rect();
  if (direction == Direction::LeftToRight) {
    // A pointer at x 150 over a rectangle that starts at 100 and is 200 wide gives 0.25; past
    // either end set_value clamps.
    if (r.w > 0) set_value((p.x - r.x) / r.w);
  } else if (r.h > 0) {
    set_value((p.y - r.y) / r.h);
  }
}

void Slider::show() {
  const bool across = direction == Direction::LeftToRight;
  if (RectTransform* f = fill_.get()) {
    // Starting from the current anchors keeps the cross axis as it was.
    Vec2 max = f->anchor_max();
    (across ? max.x : max.y) = value_;
    Vec2 min = f->anchor_min();
    (across ? min.x : min.y) = 0;
    f->set_anchors(min, max);
  }
  if (RectTransform* h = handle_.get()) {
    // Both anchors meet at the value, so the handle does not stretch along the slider.
    Vec2 min = h->anchor_min(), max = h->anchor_max();
    (across ? min.x : min.y) = value_;
    (across ? max.x : max.y) = value_;
    h->set_anchors(min, max);
  }
}

}  // namespace engine
