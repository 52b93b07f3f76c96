// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/core/math.h"
#include "engine/scene/weak.h"
#include "engine/ui/control.h"

namespace engine {

class RectTransform;

// Moves a content element behind a viewport (its own rectangle unless set) by dragging and
// by the wheel, vertically, horizontally or both. The content always stays within reach: it
// never leaves a gap at either end once let go, and content smaller than the viewport rests at
// the top (and at the left).
//
// The normalised position is 1 at the top and 0 at the bottom vertically, 0 at the left and 1
// at the right horizontally, always within 0..1.
//
// Like a desktop list, content let go while moving glides on (inertia is on unless turned
// off), and the paging keys move it: Page Up and Page Down by a viewport less one wheel step,
// Home and End to either end. A ScrollBar shows and drags the position.
class ScrollView final : public Control {
 public:
  bool horizontal = false;
  bool vertical = true;
  // Distance per wheel notch in the units of the scroll view's own rectangle (reference units,
  // unless it or an element above it is scaled). A recycling list sets it to a third of its
  // rows' height.
  float wheel_step = 80;

  // How the list feels. With inertia, content let go while moving glides on and slows down.
  // With elastic edges (off unless asked for), a drag past an end stretches with growing
  // resistance, and the content springs back when let go.
  bool inertia = true;
  float deceleration_rate = 0.135f;  // share of its speed a glide keeps after one second
  bool elastic = false;
  float spring_time = 0.1f;  // seconds in which a stretched end is mostly back

  void set_content(RectTransform& content);
  void set_viewport(RectTransform& viewport);
  RectTransform* content() const { return content_.get(); }
  RectTransform* viewport() const;

  Vec2 normalized_position() const;
  void set_normalized_position(Vec2 position);
  float vertical_normalized_position() const { return normalized_position().y; }
  void set_vertical_normalized_position(float v);
  float horizontal_normalized_position() const { return normalized_position().x; }
  void set_horizontal_normalized_position(float h);

  // Moves the content by a distance in window pixels along the axes that scroll, as far as
  // it can go.
  void scroll_by(Vec2 pixels);
  // Moves the content by `pages` viewports less a wheel step (positive: down, or right for a
  // view that scrolls only sideways), as far as it can go.
  void page(float pages);
  // What a wheel turn and a paging key do over the view (also from its ScrollBar); false
  // when the view does not scroll, or the key is no paging key.
  bool scroll_wheel(float notches);
  bool scroll_key(Key k);
  // How much of the content is in sight on each axis, 0..1 (1 when it all fits).
  Vec2 visible_fraction() const;

  // Glides the content over the next frames just far enough that `item`, an element inside it,
  // lies wholly in the viewport, `padding` reference units clear of its edges where the content
  // allows. The item is kept in view (through layout changes, say) until the user drags or
  // turns the wheel, or code places the content.
  void reveal(RectTransform& item, float padding = 0);
  bool revealing() const { return reveal_.get() != nullptr; }
  // Speed of a glide, in window pixels per second; zero while the content rests.
  Vec2 velocity() const { return velocity_; }

 protected:
  DragStart drag_start() const override { return DragStart::PastThreshold; }
  // A press in a gliding list stops it, so that the row pressed stays under the pointer.
  void press_within() override { stop(); }
  void begin_drag(Vec2 p) override;
  void drag(Vec2 p) override;
  void end_drag(Vec2 p) override;
  bool wheel(float notches) override { return scroll_wheel(notches); }
  bool key(Key k) override { return scroll_key(k); }
  void update() override;

 private:
  struct Span {
    Rect view, content;  // window pixels
    Vec2 range;          // how far the content can move on each axis, never negative
    Vec2 lo, hi;         // where the content's lower-left corner may rest, per axis
  };
  bool span(Span& out) const;
  // Moves the content to a normalised position on the chosen axes.
  void place(Vec2 position, bool x, bool y);
  void move_content(Vec2 pixels);
  void stop() {
    reveal_ = {};
    velocity_ = {};
  }
  float frame_time() const;
  // The content moved by itself this frame (gliding, springing back, revealing): it may go on.
  void keep_moving();
  // Window pixels per unit of the scroll view's own rectangle.
  float unit_pixels() const;
  // Where the content goes to show the revealed item; false when there is none.
  bool reveal_target(const Span& s, Vec2& target) const;
  // One frame of letting go: the glide, then the spring back of a stretched end.
  void settle(const Span& s, float dt);

  Weak<RectTransform> content_;
  Weak<RectTransform> viewport_;
  Weak<RectTransform> reveal_;
  float reveal_padding_ = 0;
  Vec2 last_{};
  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 drag_pointer_{}, drag_content_{};  // pointer and content corner when the drag began
};

}  // namespace engine
