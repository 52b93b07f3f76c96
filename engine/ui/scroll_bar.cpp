// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/scroll_bar.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"

namespace engine {

// Keeps no scroll position of its own: show() derives the thumb from the scroll view through
// thumb_span() and writes it into the thumb's anchors. Input handlers move the view first and then
// call show(), while update() picks up moves made elsewhere. pointer_down() leaves the held point
// in grab_, which drag() needs.
void ScrollBar::set_view(ScrollView& view) {
  view_ = view.weak_as(&view);
  show();
}

void ScrollBar::set_thumb(RectTransform& thumb) {
  thumb_ = thumb.weak_as(&thumb);
  show();
}

bool ScrollBar::thumb_span(float& length, float& bottom) const {
  const ScrollView* v = view();
  // A hidden list (a camera view in its place) has no bar either.
  if (!v || !v->enabled() || !v->object().active_in_hierarchy()) return false;
  const float seen = v->visible_fraction().y;
  if (seen >= 1) return false;
  length = std::clamp(seen, std::min(min_thumb, 1.0f), 1.0f);
  // The thumb's lower end travels only over the length it leaves free: length 0.25 at position 0.5
  // gives 0.375.
  bottom = v->vertical_normalized_position() * (1 - length);
  return true;
}

void ScrollBar::show() {
  RectTransform* thumb = thumb_.get();
  if (!thumb) return;
  float length = 1, bottom = 0;
  const bool shown = thumb_span(length, bottom);
  if (thumb->object().active_self() != shown) thumb->object().set_active(shown);
  if (!shown) return;
  const Vec2 min{thumb->anchor_min().x, bottom}, max{thumb->anchor_max().x, bottom + length};
  if (thumb->anchor_min() != min || thumb->anchor_max() != max) thumb->set_anchors(min, max);
}

void ScrollBar::pointer_down(Vec2 p) {
  // A negative value means no hold, so a press that pages cannot turn into a drag.
  grab_ = -1;
  float length = 1, bottom = 0;
  const RectTransform* rt = rect_transform();
  if (!rt || !thumb_span(length, bottom)) return;
  const Rect r = rt->window_rect();
  if (r.h <= 0) return;
  const float at = (p.y - r.y) / r.h;
  if (at >= bottom && at <= bottom + length) {
    grab_ = (at - bottom) / length;
  } else {
    view_.get()->page(at > bottom ? -1 : 1);
    show();
  }
}

void ScrollBar::drag(Vec2 p) {
  float length = 1, bottom = 0;
  const RectTransform* rt = rect_transform();
  // A min_thumb of 1 or more fills the bar, and the division below would be by zero.
  if (grab_ < 0 || !rt || !thumb_span(length, bottom) || length >= 1) return;
  const Rect r = rt->window_rect();
  if (r.h <= 0) return;
  const float want = (p.y - r.y) / r.h - grab_ * length;
  // Inverts thumb_span(): length 0.25 held at 0.4 with the pointer at 0.475 wants a lower end of
  // 0.375, position 0.5.
  view_.get()->set_vertical_normalized_position(std::clamp(want / (1 - length), 0.0f, 1.0f));
  show();
}

bool ScrollBar::wheel(float notches) {
  ScrollView* v = view();
  float length = 1, bottom = 0;
  if (!v || !thumb_span(length, bottom)) return false;
  v->scroll_wheel(notches);
  show();
  return true;
}

bool ScrollBar::key(Key k) {
  ScrollView* v = view();
  if (!v || !v->scroll_key(k)) return false;
  show();
  return true;
}

void ScrollBar::update() {
  show();
}

}  // namespace engine
