// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/core/math.h"
#include "engine/input/key.h"
#include "engine/scene/component.h"

namespace engine {

class EventSystem;
class RectTransform;

// A UI element the user operates: a button, toggle, slider or scroll view. The event system
// calls the hooks below; positions are window pixels.
class Control : public Component {
 public:
  bool interactable = true;
  // Where the keyboard's focus starts on the screen (or dialog) this control is on: its main
  // action. Without one the focus starts on the first control in reading order.
  bool main_action = false;

  // Interactable itself and under no group that turns controls off.
  bool is_interactable() const;
  // The pointer went down on this control and has not been released or taken by a drag.
  bool pressed() const { return pressed_; }
  RectTransform* rect_transform() const;
  // Whether the keyboard's focus stops here: controls pressed as a whole (buttons, toggles),
  // not the ones that follow a drag.
  bool takes_focus() const { return drag_start() == DragStart::Never; }

 protected:
  friend class EventSystem;
  // How a press on this control turns into a drag: never, at once (a slider follows the
  // pointer from the press), or once the pointer has moved past the drag threshold (a scroll
  // view, which then takes the press away from the button it started on).
  enum class DragStart { Never, AtOnce, PastThreshold };

  virtual DragStart drag_start() const { return DragStart::Never; }
  // A press went down on this control or on anything inside it (a button in a list).
  virtual void press_within() {}
  virtual void pointer_down(Vec2) {}
  // Released over the control it went down on.
  virtual void click() {}
  virtual void begin_drag(Vec2) {}
  virtual void drag(Vec2) {}
  virtual void end_drag(Vec2) {}
  // The wheel turned over this control; returns whether it used the turn.
  virtual bool wheel(float) { return false; }
  // A paging key (Page Up, Page Down, Home, End) went down while the pointer was over this
  // control, or, when nothing under the pointer took it, while the control lay under the
  // window's middle; returns whether it used the key.
  virtual bool key(Key) { return false; }

 private:
  bool pressed_ = false;
};

}  // namespace engine
