#pragma once

#include "engine/core/math.h"
#include "engine/scene/weak.h"
#include "engine/ui/control.h"

namespace engine {

class RectTransform;

// Moves a content element behind a viewport (its own rectangle unless set) by dragging and
// by the wheel, vertically, horizontally or both. The content always stays within reach: it
// never leaves a gap at either end, and content smaller than the viewport rests at the top
// (and at the left).
//
// The normalised position is 1 at the top and 0 at the bottom vertically, 0 at the left and 1
// at the right horizontally, always within 0..1.
class ScrollView : public Control {
 public:
  bool horizontal = false;
  bool vertical = true;
  float wheel_step = 80;  // reference units per wheel notch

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

 protected:
  DragStart drag_start() const override { return DragStart::PastThreshold; }
  void begin_drag(Vec2 p) override { last_ = p; }
  void drag(Vec2 p) override;
  bool wheel(float notches) override;

 private:
  struct Span {
    Rect view, content;  // window pixels
    Vec2 range;          // how far the content can move on each axis, never negative
  };
  bool span(Span& out) const;
  // Moves the content to a normalised position on the chosen axes.
  void place(Vec2 position, bool x, bool y);

  Weak<RectTransform> content_;
  Weak<RectTransform> viewport_;
  Vec2 last_{};
};

}  // namespace engine
