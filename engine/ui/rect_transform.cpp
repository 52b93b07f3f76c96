// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <memory>

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/component_cast.h"
#include "engine/ui/control.h"

namespace engine {

namespace {

// Turns anchors, offsets and pivot into a rectangle around the element's pivot and a local
// position for its object. Work is done on demand: reading a position syncs the elements above
// first, while reading a size only refreshes rectangles and moves nothing. A layout stamp tells an
// element whether its parent's rectangle changed, and a global epoch whether anything moved at
// all. A setter such as set_size syncs first to take in moves made from outside, then changes its
// value, refreshes, writes the position and marks the change.
Vec2 mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

}  // namespace

// The offsets are kept as a pivot position and a size relative to the anchors. Offsets of 10 and
// -10 with pivot 0.5 give a size delta of -20 and an anchored position of 0.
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

RectTransform& RectTransform::fixed(Object& object, Vec2 anchor, Vec2 position, Vec2 size,
                                    Vec2 pivot) {
  auto owned = std::make_unique<RectTransform>();
  owned->anchor_min_ = anchor;
  owned->anchor_max_ = anchor;
  owned->pivot_ = pivot;
  owned->anchored_ = position;
  owned->size_delta_ = size;
  RectTransform& element = *owned;
  object.attach(std::move(owned));
  return element;
}

const RectTransform::Links& RectTransform::links() const {
  Object& o = object();
  Object* p = o.parent();
  Links& l = links_;
  // The serial is compared as well, since an address alone cannot tell a new parent from an old
  // one whose memory it reuses.
  if (l.parent_id != p || (p && l.parent_serial != p->serial())) {
    l.parent_serial = p ? p->serial() : 0;
    l.parent_id = p;
    l.parent_seen = 0;
    l.parent_rect = nullptr;
    l.parent_canvas = nullptr;
  }
  const auto own = o.components();
  // Resumes where the last scan ended, so only components appended since then are looked at.
  for (; l.own_seen < own.size(); ++l.own_seen) {
    Component* c = own[l.own_seen].get();
    if (!l.own_canvas && c != this) l.own_canvas = component_cast<Canvas>(c);
  }
  if (p) {
    // A parent element is what every use asks for first: once it is found, the parent's
    // canvas no longer matters.
    const auto theirs = p->components();
    for (; l.parent_seen < theirs.size() && !l.parent_rect; ++l.parent_seen) {
      Component* c = theirs[l.parent_seen].get();
      l.parent_rect = component_cast<const RectTransform>(c);
      if (!l.parent_rect && !l.parent_canvas) l.parent_canvas = component_cast<Canvas>(c);
    }
  }
  return l;
}

// Returns null once a canvas is met before an element, as layout does not reach past a canvas.
const RectTransform* RectTransform::element_above(const Links& l) const {
  if (l.parent_rect || l.parent_canvas) return l.parent_rect;
  // A parent that is no UI element: rare, so looked up each time rather than kept.
  for (const Object* p = l.parent_id ? l.parent_id->parent() : nullptr; p; p = p->parent()) {
    if (const auto* rt = p->get<RectTransform>()) return rt;
    if (p->get<Canvas>()) return nullptr;
  }
  return nullptr;
}

// Reads the parent's rect_ and stamp_ as they stand, so the caller must bring the parent up to
// date first.
void RectTransform::refresh(const Links& l) const {
  Rect frame{};
  std::uint64_t stamp = 0;
  if (l.own_canvas) {
    stamp = l.own_canvas->layout_stamp();
  } else if (l.parent_rect) {
    frame = l.parent_rect->rect_;
    stamp = l.parent_rect->stamp_;
  } else if (l.parent_canvas) {
    frame = {0, 0, l.parent_canvas->size().x, l.parent_canvas->size().y};
    stamp = l.parent_canvas->layout_stamp();
  }
  if (stamp == frame_stamp_ && !layout_changed_) return;
  frame_ = frame;
  frame_stamp_ = stamp;
  layout_changed_ = false;
  Rect r;
  if (l.own_canvas) {
    const Vec2 s = l.own_canvas->size();
    r = {0, 0, s.x, s.y};
  } else {
    // In a frame 800 wide, anchors 0 to 1 and a size delta of -20 give 780. With pivot 0.5 the
    // rectangle then starts at -390, as the pivot is its origin.
    const Vec2 s = mul(Vec2{frame.w, frame.h}, anchor_max_ - anchor_min_) + size_delta_;
    r = {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
  }
  // The stamp changes only with the rectangle, so a refresh that ends in the same one does not
  // make the children lay out again.
  if (!(r == rect_)) {
    rect_ = r;
    stamp_ = next_layout_stamp();
  }
}

void RectTransform::refresh_all() const {
  const Links& l = links();
  if (l.parent_rect && !l.own_canvas) l.parent_rect->refresh_all();
  refresh(l);
}

// The point between the anchors at the pivot's fraction, in the parent's own coordinates.
// anchored_ is measured from here.
Vec2 RectTransform::anchor_reference(const Rect& frame) const {
  const Vec2 a{lerp(anchor_min_.x, anchor_max_.x, pivot_.x),
               lerp(anchor_min_.y, anchor_max_.y, pivot_.y)};
  return Vec2{frame.x, frame.y} + mul(Vec2{frame.w, frame.h}, a);
}

void RectTransform::on_enable() {
  // A new layout parent for the elements below, if there are any yet.
  if (object().child_count() > 0) note_transform_change();
  sync();
}

void RectTransform::changed() const {
  note_transform_change();
  synced_epoch_ = transform_epoch();  // this element itself is in line
}

void RectTransform::sync() const {
  // Syncing walks up to the canvas; while nothing anywhere has moved, been re-parented or been
  // laid out anew since this element was last synced, it and those above it are in line. That
  // keeps building a deep tree of elements, each synced as it is attached, linear.
  if (synced_epoch_ == transform_epoch()) return;
  sync_now();
  // Read again after the work, so that an epoch advanced during the sync does not make this
  // element repeat it.
  synced_epoch_ = transform_epoch();
}

void RectTransform::sync_now() const {
  const Links& l = links();
  if (l.own_canvas) {  // a canvas places itself
    refresh(l);
    return;
  }
  // The parent goes first, because its rectangle is the frame for this one.
  if (const RectTransform* above = element_above(l)) above->sync();
  refresh(l);
  Object& o = object();
  const Vec2 now = o.local_position().xy();
  // Tested before the move below: after a change of parent, the old local position belongs to
  // another frame and its difference means nothing.
  if (synced_ && synced_parent_ != o.parent()) {
    anchored_ = now - anchor_reference(frame_);  // re-parented: the object's values hold
  } else if (synced_ && now != synced_local_) {
    anchored_ = anchored_ + (now - synced_local_);  // moved from outside
  } else if (synced_ && written_stamp_ == frame_stamp_) {
    return;  // nothing has changed since the position was written
  }
  write_position();
}

// Places the object from the layout; frame_ must be current.
void RectTransform::write_position() const {
  Object& o = object();
  const Vec2 want = anchor_reference(frame_) + anchored_;
  const Vec3 now = o.local_position();
  // Writes only on a real difference and keeps the object's own z.
  if (now.xy() != want) o.place_for_layout({want.x, want.y, now.z});
  synced_local_ = want;
  synced_parent_ = o.parent();
  synced_ = true;
  written_stamp_ = frame_stamp_;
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
  layout_changed_ = true;
  // The offsets are assigned after the sync in there, so they replace whatever it derived from the
  // new anchors.
  set_offsets(offset_min, offset_max);
}

void RectTransform::set_anchors(Vec2 min, Vec2 max) {
  sync();
  anchor_min_ = min;
  anchor_max_ = max;
  // The parent's stamp has not changed, so without this flag refresh would return early.
  layout_changed_ = true;
  refresh(links());
  write_position();
  changed();
}

void RectTransform::set_offsets(Vec2 min, Vec2 max) {
  sync();
  size_delta_ = max - min;
  anchored_ = min + mul(pivot_, size_delta_);
  layout_changed_ = true;
  refresh(links());
  write_position();
  changed();
}

void RectTransform::set_anchored_position(Vec2 position) {
  sync();
  anchored_ = position;
  // Moving the element leaves its rectangle around the pivot as it was, so no refresh is needed.
  write_position();
}

void RectTransform::set_size(Vec2 size) {
  sync();
  // Takes off what the anchors already span: 300 wide in a frame of 800 with anchors 0 to 1 stores
  // -500.
  size_delta_ = size - mul(Vec2{frame_.w, frame_.h}, anchor_max_ - anchor_min_);
  layout_changed_ = true;
  refresh(links());
  write_position();
  changed();
}

void RectTransform::set_pivot(Vec2 pivot) {
  // Taken while the old pivot still holds, so that the rectangle stays in place. With a lower
  // offset of 10 and a size of 100, going from pivot 0 to 0.5 moves the anchored position from 10
  // to 60.
  const Vec2 min = offset_min();
  pivot_ = pivot;
  anchored_ = min + mul(pivot_, size_delta_);
  layout_changed_ = true;
  refresh(links());
  write_position();
  changed();
}

Vec2 RectTransform::size() const {
  refresh_all();
  return {rect_.w, rect_.h};
}

Rect RectTransform::rect() const {
  refresh_all();
  return rect_;
}

Rect RectTransform::window_rect() const {
  sync();
  const auto [p, k] = object().placement();
  const Rect r = rect_;
  const float x0 = p.x + r.x * k.x, x1 = p.x + (r.x + r.w) * k.x;
  const float y0 = p.y + r.y * k.y, y1 = p.y + (r.y + r.h) * k.y;
  // A negative scale swaps the edges: x0 = 10 and x1 = -90 still give x = -90 and width 100.
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

Rect RectTransform::canvas_rect() const {
  const Rect w = window_rect();
  const Canvas* c = canvas();
  // Without a canvas there is no origin or scale to undo, so the result stays in window pixels.
  if (!c) return w;
  const Vec3 o = c->object().position();
  const float s = c->scale();
  return {(w.x - o.x) / s, (w.y - o.y) / s, w.w / s, w.h / s};
}

Control* RectTransform::control() const {
  const auto own = object().components();
  // Keeps the first control found; a null result is also remembered until more components are
  // added.
  for (; control_seen_ < own.size(); ++control_seen_)
    if (!control_) control_ = component_cast<Control>(own[control_seen_].get());
  return control_;
}

Canvas* RectTransform::canvas() const {
  const Links& l = links();
  if (l.own_canvas) return l.own_canvas;
  if (l.parent_rect) return l.parent_rect->canvas();
  if (l.parent_canvas) return l.parent_canvas;
  for (const Object* o = l.parent_id; o; o = o->parent())
    if (auto* c = o->get<Canvas>()) return c;
  return nullptr;
}

}  // namespace engine
