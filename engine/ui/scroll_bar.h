// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/scene/weak.h"
#include "engine/ui/control.h"

namespace engine {

class RectTransform;
class ScrollView;

// A thin bar beside a vertical scroll view. Its thumb (a child element the bar lays out
// through its anchors) is as long as the share of the content in sight and sits where the
// view is; dragging it scrolls the content, and a press on the bar above or below it moves a
// page that way. While all the content fits, or the view is hidden, the thumb is hidden and a
// press on the bar does nothing.
class ScrollBar final : public Control {
 public:
  float min_thumb = 0.08f;  // shortest thumb, as a share of the bar's length

  void set_view(ScrollView& view);
  void set_thumb(RectTransform& thumb);
  ScrollView* view() const { return view_.get(); }

 protected:
  DragStart drag_start() const override { return DragStart::AtOnce; }
  void pointer_down(Vec2 p) override;
  void begin_drag(Vec2) override {}
  void drag(Vec2 p) override;
  void end_drag(Vec2) override { grab_ = -1; }
  bool wheel(float notches) override;
  bool key(Key k) override;
  void update() override;

 private:
  // The thumb's length and its lower end, as shares of the bar's length; false while all
  // the content fits.
  bool thumb_span(float& length, float& bottom) const;
  void show();

  Weak<ScrollView> view_;
  Weak<RectTransform> thumb_;
  float grab_ = -1;  // while the thumb is dragged: where on it the pointer holds, 0..1
};

}  // namespace engine
