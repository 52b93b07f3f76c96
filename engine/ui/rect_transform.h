// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "engine/ui/layout_stamp.h"

namespace engine {

class Canvas;
class Control;
class Object;

// Where a UI element sits inside its parent's rectangle.
//
// Anchors (0..1 of the parent's rectangle) give two reference points; offset_min is the
// element's lower-left corner relative to the anchor_min point and offset_max its upper-right
// corner relative to the anchor_max point. Equal anchors make an element of fixed size; anchors
// (0, 0) and (1, 1) with zero offsets stretch it over the parent. The pivot (0..1 of the
// element) is the point that scaling keeps in place.
//
// The object's own transform stays the truth for where the element is: its local position is
// the pivot, relative to the parent element's pivot (or the canvas origin), in the parent's
// units, and its local scale scales the rectangle about the pivot. So moving or scaling the
// object (a tween, re-parenting) moves or scales the element, and its offsets follow. When
// the parent's rectangle changes size, the element keeps its anchored place and the local
// position is brought up to date the next time the element is read.
//
// The layout parent is the parent object's RectTransform, or its Canvas. An element whose
// parent has neither is laid out against an empty rectangle at the parent's origin.
//
// Reading is cheap however deep the tree: each element keeps its parent's rectangle and its own,
// with the parent's layout stamp (layout_stamp.h), and works them out again only when that stamp
// or its own layout changed; the parent's components are looked up once per parent.
class RectTransform final : public Component {
 public:
  RectTransform() = default;
  RectTransform(Vec2 anchor_min, Vec2 anchor_max, Vec2 offset_min, Vec2 offset_max,
                Vec2 pivot = {0.5f, 0.5f});

  // Stretches over the parent, inset by `inset` on every side.
  static RectTransform& stretch(Object& object, float inset = 0);
  // A fixed-size element whose pivot sits at `position` from the parent's point `anchor`: what
  // set_size and set_anchored_position give on an element of no size, laid out once instead of
  // three times.
  static RectTransform& fixed(Object& object, Vec2 anchor, Vec2 position, Vec2 size,
                              Vec2 pivot = {0.5f, 0.5f});

  Vec2 anchor_min() const { return anchor_min_; }
  Vec2 anchor_max() const { return anchor_max_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 offset_min() const;
  Vec2 offset_max() const;
  // The pivot relative to the point the anchors give for it.
  Vec2 anchored_position() const;

  // All four at once; the pivot is kept.
  void set_layout(Vec2 anchor_min, Vec2 anchor_max, Vec2 offset_min, Vec2 offset_max);
  // The offsets are kept, so the rectangle follows the new anchors.
  void set_anchors(Vec2 min, Vec2 max);
  void set_offsets(Vec2 min, Vec2 max);
  // Moves the element without changing its size.
  void set_anchored_position(Vec2 position);
  // Resizes about the pivot.
  void set_size(Vec2 size);
  // The rectangle stays where it is; the object's position moves to the new pivot.
  void set_pivot(Vec2 pivot);

  // Size in the element's own units (reference units, unless an ancestor is scaled).
  Vec2 size() const;
  // The rectangle relative to the pivot, in the element's own units.
  Rect rect() const;
  // The rectangle in window pixels, origin bottom-left, object scales included.
  Rect window_rect() const;
  // The rectangle in the canvas's reference units, from the canvas's lower-left corner.
  Rect canvas_rect() const;
  // The nearest canvas above (or on) this element.
  Canvas* canvas() const;
  // The first control on this element's object (what Object::get<Control> finds), kept from
  // one call to the next.
  Control* control() const;

  // Brings the object's local position in line with the layout (see above).
  void sync() const;

 protected:
  // Places the object as soon as the element is attached (or shown), so that later moves of
  // the object count as moves of the element. Elements below may now lay out against this one.
  void on_enable() override;

 private:
  // The components this element's layout depends on, looked up once. Components are only ever
  // added, and a lookup finds the first of a type, so later looks need only check the
  // components added since; a new parent starts the parent's part afresh.
  struct Links {
    const Object* parent_id = nullptr;
    std::uint64_t parent_serial = 0;  // tells the parent from a later object at its address
    std::size_t own_seen = 0, parent_seen = 0;  // components looked at so far
    Canvas* own_canvas = nullptr;
    const RectTransform* parent_rect = nullptr;
    Canvas* parent_canvas = nullptr;
  };
  const Links& links() const;
  // The nearest element above, synced first so that world positions read through it are
  // current. Looking stops at a canvas, which places itself.
  const RectTransform* element_above(const Links& l) const;
  // Brings frame_ and rect_ up to date, given that the parent's are.
  void refresh(const Links& l) const;
  // The same for every element above as well.
  void refresh_all() const;
  // sync() proper, which that skips while nothing has moved since the last one.
  void sync_now() const;
  // After a change to this element's rectangle, which elements below lay out against.
  void changed() const;
  Vec2 anchor_reference(const Rect& frame) const;
  void write_position() const;

  Vec2 anchor_min_{0.5f, 0.5f};
  Vec2 anchor_max_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  // The layout proper: the pivot from its anchor reference point, and the size beyond the
  // anchors' span. Mutable, since reading syncs them with the object's transform.
  mutable Vec2 anchored_{};
  mutable Vec2 size_delta_{100, 100};
  // What the last sync wrote, to tell a move of the object from a change of the parent.
  mutable bool synced_ = false;
  mutable Vec2 synced_local_{};
  mutable const Object* synced_parent_ = nullptr;  // identity only, never dereferenced
  // transform_epoch() when this element and every one above it were last synced.
  mutable std::uint64_t synced_epoch_ = 0;
  // Cached layout: the parent's rectangle (frame_, with its stamp) and this element's own
  // (rect_, with the stamp its children compare against).
  mutable Links links_;
  // Looked for only when asked (it takes a cast), in the components added since the last look.
  mutable Control* control_ = nullptr;
  mutable std::size_t control_seen_ = 0;
  mutable Rect frame_{};
  mutable std::uint64_t frame_stamp_ = 0;
  mutable std::uint64_t written_stamp_ = 0;  // frame_stamp_ when the position was last written
  mutable bool layout_changed_ = true;       // anchors, pivot or size changed since refresh()
  mutable Rect rect_{};
  mutable std::uint64_t stamp_ = next_layout_stamp();
};

}  // namespace engine
