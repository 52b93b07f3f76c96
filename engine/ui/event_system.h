// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/gfx/color.h"
#include "engine/input/key.h"
#include "engine/scene/weak.h"
#include "engine/ui/canvas.h"

namespace engine {

class Control;
class Input;
class Object;
class Scene;

// Turns the pointer into UI events, once a frame before components update.
//
// A press goes to the topmost element under the pointer that takes presses (a graphic that is
// a raycast target, or a control), and from there to the nearest interactable control at or
// above it. That control becomes the selected one and stays selected until a press lands
// outside every control, which clears the selection in the frame of that press, before any
// component updates: so code that must ignore presses meant for the UI asks has_selection().
//
// A press goes first to every control it lies within (a list stops gliding). A release over
// the control the press went down on clicks it. A press that starts inside a
// scroll view and moves past the drag threshold scrolls instead, and then clicks nothing. The
// wheel scrolls the scroll view under the pointer; the paging keys (Page Up, Page Down, Home,
// End) that one too, or else the one in the middle of the window (a list read from the
// keyboard, with the pointer resting on the top bar).
//
// What lies behind the UI (a board, a map) asks press_on_ui() and wheel_on_ui() to leave alone
// the presses and wheel turns that the UI took, whether or not a control used them.
//
// The keyboard moves a focus over the controls that take presses (see focus_order.h): Tab and
// Shift+Tab go round them, the arrows step by cell, Return and Space press the focused one. The
// focus starts on the screen's main action, follows it until a key or the pointer moves the
// focus, and goes back to it when the control it was on goes (the screen changes); a dialog
// takes the focus while it shows and gives it back to where the user had it. Its ring shows from
// the first of those keys (a move key then only shows where the focus is) until the next press of
// the pointer. Moving the focus into a scroll view's content brings the control into view. Where a
// canvas gives those keys to the world behind it (Canvas::world_keys), F6 brings them to the UI and
// back, and a dialog takes them at once.
class EventSystem {
 public:
  // The window the canvases fill; canvases follow it in every step.
  void set_window_size(Vec2 pixels);
  Vec2 window_size() const { return window_; }
  // Window pixels to a point of the desktop (2 on a desktop at scale 2): sizes that must stay
  // readable are measured in points.
  void set_pixels_per_point(float ratio) { pixels_per_point_ = ratio > 0 ? ratio : 1; }
  float pixels_per_point() const { return pixels_per_point_; }

  // Distance in reference units a press travels before a scroll view takes it over.
  float drag_threshold = 10;

  void step(Scene& scene, const Input& input);

  Control* selected() const;
  bool has_selection() const { return selected() != nullptr; }
  void clear_selection() { selected_ = {}; }

  // Whether the press under way, or the one released in this frame, went down on an element
  // that takes presses. It keeps its value until the next press.
  bool press_on_ui() const { return press_on_ui_; }
  // Whether the wheel turned in this frame over an element that takes presses.
  bool wheel_on_ui() const { return wheel_on_ui_; }

  // The topmost element under a window point that takes presses, or null.
  Object* hit_test(Scene& scene, Vec2 point) const;
  // The control a press at the point would go to, or null.
  Control* control_at(Scene& scene, Vec2 point) const;

  // The control the keyboard's focus is on, or null while no key has set it.
  Control* focused() const;
  // The focused control while its ring shows, else null.
  Control* focus_ring() const { return ring_ && !covered_ ? focused() : nullptr; }
  // Whether the focus keys are the UI's now rather than the world's behind a canvas that
  // claims them (see Canvas::world_keys); a dialog takes them whatever this says.
  bool keys_on_ui() const { return keys_on_ui_; }
  Color focus_ring_color{0.13f, 0.47f, 0.96f, 1};

 private:
  struct Press {
    Weak<Control> control;  // clicked on release, unless a drag took the press
    Weak<Control> dragger;  // what a drag of this press moves
    Vec2 start{};
    bool dragging = false;
  };

  void press(Scene& scene, Vec2 p);
  void move(Vec2 p);
  void release(Scene& scene, Vec2 p);
  void wheel(Scene& scene, Vec2 p, float notches);
  void keys(Scene& scene, const Input& input);
  void focus(Control* c);
  void key(Scene& scene, Vec2 p, Key k);
  float scale() const;

  Vec2 window_ = Canvas::kReference;
  float pixels_per_point_ = 1;
  Weak<Control> selected_;
  std::optional<Press> press_;
  bool press_on_ui_ = false;
  bool wheel_on_ui_ = false;
  Weak<Control> focused_;
  bool chosen_ = false;          // the user took the focus there, by a key or the pointer
  Weak<Control> behind_dialog_;  // the user's choice while a dialog covers it
  bool ring_ = false;
  bool covered_ = false;  // a dialog without controls (a list of keys) lies over the focus
  bool keys_on_ui_ = true;
  bool world_keys_ = false;  // a live canvas gives the arrows and Tab to the world
};

}  // namespace engine
