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
class ScrollView final : public Control {
 public:
  bool horizontal = false;
  bool vertical = true;
  float wheel_step = 80;  // reference units per wheel notch

  // How a touch list feels; both are off unless asked for. With inertia, content let go while
  // moving glides on and slows down. With elastic edges, a drag past an end stretches with
  // growing resistance, and the content springs back when let go.
  bool inertia = false;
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
  void begin_drag(Vec2 p) override;
  void drag(Vec2 p) override;
  void end_drag(Vec2 p) override;
  bool wheel(float notches) override;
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
  float canvas_scale() const;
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
