// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/control.h"
#include "engine/ui/focus_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"

namespace engine {

namespace {

bool takes_presses(const Object& o) {
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    // A control that is not interactable still takes the hit, so it shields unrelated elements
    // drawn behind it.
    if (dynamic_cast<const Control*>(c.get())) return true;
    if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycast_target) return true;
  }
  return false;
}

bool usable(const Control* c) {
  return c && c->live() && c->is_interactable();
}

// The nearest control at or above `o` that passes `want`.
template <typename Pred>
Control* nearest_control(Object* o, Pred want) {
  for (; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* ctl = dynamic_cast<Control*>(c.get()); usable(ctl) && want(*ctl)) return ctl;
  return nullptr;
}

Weak<Control> weak(Control* c) {
  return c ? c->weak_as(c) : Weak<Control>{};
}

// Where the focus is in the order: on the control the user took it to if that is there, else
// on the first main action, else on the first control.
std::size_t focus_index(const std::vector<Focusable>& order, const Control* chosen) {
  const auto on = [&](auto pred) {
    return std::size_t(std::find_if(order.begin(), order.end(), pred) - order.begin());
  };
  if (const std::size_t i = on([&](const Focusable& f) { return f.control == chosen; });
      chosen && i < order.size())
    return i;
  const std::size_t main = on([](const Focusable& f) { return f.control->main_action; });
  return main < order.size() ? main : 0;
}

std::optional<FocusMove> typed_move(const Input& input) {
  static constexpr std::pair<Key, FocusMove> kMoves[] = {
      {Key::Tab, FocusMove::Next},  {Key::BackTab, FocusMove::Previous},
      {Key::Left, FocusMove::Left}, {Key::Right, FocusMove::Right},
      {Key::Up, FocusMove::Up},     {Key::Down, FocusMove::Down}};
  for (const auto& [key, move] : kMoves)
    if (input.key_typed(key)) return move;
  return std::nullopt;
}

}  // namespace

void EventSystem::set_window_size(Vec2 pixels) {
  window_ = pixels.x > 0 && pixels.y > 0 ? pixels : Canvas::kReference;
}

float EventSystem::scale() const {
  return Canvas::scale_for(window_, false);
}

Control* EventSystem::selected() const {
  Control* c = selected_.get();
  return c && c->live() ? c : nullptr;
}

Object* EventSystem::hit_test(Scene& scene, Vec2 p) const {
  Object* hit = nullptr;
  for (Canvas* canvas : canvases(scene))
    walk(*canvas, [&](const UiNode& n) {
      if (!n.rect || !n.blocks || (n.clip && !n.clip->contains(p))) return;
      // The walk follows drawing order, so the last match is the topmost.
      if (n.rect->window_rect().contains(p) && takes_presses(n.object)) hit = &n.object;
    });
  return hit;
}

Control* EventSystem::control_at(Scene& scene, Vec2 p) const {
  return nearest_control(hit_test(scene, p), [](const Control&) { return true; });
}

void EventSystem::step(Scene& scene, const Input& input) {
  for (Canvas* c : canvases(scene))
    if (c->window_size() != window_) c->set_window_size(window_);

  wheel_on_ui_ = false;
  const Vec2 p = input.mouse_position();
  const bool down = input.mouse_down(0), up = input.mouse_up(0);
  if (down && up && input.mouse_held(0)) {
    release(scene, p);  // the earlier press ended before this one began
    press(scene, p);
  } else {
    if (down) press(scene, p);
    if (press_) move(p);
    if (up) release(scene, p);
  }
  if (input.wheel_delta() != 0) wheel(scene, p, input.wheel_delta());
  keys(scene, input);
  for (const Key k : {Key::PageUp, Key::PageDown, Key::Home, Key::End})
    if (input.key_typed(k)) key(scene, p, k);
}

Control* EventSystem::focused() const {
  Control* c = focused_.get();
  return usable(c) ? c : nullptr;
}

void EventSystem::focus(Control* c) {
  if (c == focused_.get()) return;
  focused_ = weak(c);
  if (!c || !c->rect_transform()) return;
  for (Object* o = c->object().parent(); o; o = o->parent())
    if (auto* view = o->get<ScrollView>(); view && view->content()) {
      view->reveal(*c->rect_transform(), 24);
      return;
    }
}

void EventSystem::keys(Scene& scene, const Input& input) {
  bool world = false;
  for (const Canvas* c : canvases(scene)) world = world || c->world_keys;
  if (world != world_keys_) {
    world_keys_ = world;
    keys_on_ui_ = !world;
    if (world) ring_ = false;
  }
  const bool f6 = world && input.key_pressed(Key::F6);
  if (f6) {
    keys_on_ui_ = !keys_on_ui_;
    ring_ = false;  // shown below when the keys came to the UI
  }
  const std::optional<FocusMove> move = typed_move(input);
  const bool press = input.key_pressed(Key::Return) || input.key_pressed(Key::Space);
  // While the ring shows it follows the focus as controls come and go.
  if (!f6 && !move && !press && !ring_) return;
  bool dialog = false;
  const std::vector<Focusable> order = focus_order(scene, &dialog);
  // A dialog takes the keys from the world until it closes.
  if (!keys_on_ui_ && !dialog) {
    ring_ = false;
    return;
  }
  covered_ = order.empty();
  if (covered_) return;
  // Until the user moves it, the focus follows the main action as the screen fills in. A dialog
  // over the control the user chose keeps it, to go back to once the dialog closes.
  const auto listed = [&](const Control* c) {
    return c && std::any_of(order.begin(), order.end(),
                            [c](const Focusable& f) { return f.control == c; });
  };
  Control* want = chosen_ ? focused_.get() : nullptr;
  if (want && !listed(want) && usable(want)) behind_dialog_ = focused_;
  if (!listed(want)) want = listed(behind_dialog_.get()) ? behind_dialog_.get() : nullptr;
  if (want == behind_dialog_.get()) behind_dialog_ = {};
  std::size_t at = focus_index(order, want);
  chosen_ = want && order[at].control == want;
  if (move && ring_) {
    at = move_focus(order, at, *move);
    chosen_ = true;
  }
  focus(order[at].control);
  ring_ = true;  // the first key shows where the focus is (and moves nothing)
  if (press) order[at].control->click();
}

void EventSystem::press(Scene& scene, Vec2 p) {
  if (press_) release(scene, p);
  Object* hit = hit_test(scene, p);
  press_on_ui_ = hit != nullptr;
  nearest_control(hit, [](Control& c) {
    c.press_within();
    return false;
  });
  Control* control = nearest_control(hit, [](const Control&) { return true; });
  Control* dragger = nearest_control(
      hit, [](const Control& c) { return c.drag_start() != Control::DragStart::Never; });
  selected_ = weak(control);
  // The pointer takes over from the keys: the ring hides, the focus stays where it was pressed.
  ring_ = false;
  if (control && control->takes_focus()) {
    focused_ = weak(control);
    chosen_ = true;
    behind_dialog_ = {};
  }
  if (world_keys_) keys_on_ui_ = false;
  press_ = Press{weak(control), weak(dragger), p, false};
  if (control) {
    control->pressed_ = true;
    control->pointer_down(p);
  }
  if (dragger && dragger->drag_start() == Control::DragStart::AtOnce) {
    press_->dragging = true;
    dragger->begin_drag(p);
  }
}

void EventSystem::move(Vec2 p) {
  Control* dragger = press_->dragger.get();
  if (!usable(dragger)) return;
  if (!press_->dragging) {
    const Vec2 d = p - press_->start;
    // The threshold is in reference units: 10 at scale 0.5 means 5 pixels.
    if (std::hypot(d.x, d.y) < drag_threshold * scale()) return;
    press_->dragging = true;
    if (Control* c = press_->control.get(); c && c != dragger) {
      c->pressed_ = false;  // the scroll view has the press now
      press_->control = {};
    }
    // Begins where the press began, so the distance covered before the threshold is part of the
    // drag.
    dragger->begin_drag(press_->start);
  }
  dragger->drag(p);
}

void EventSystem::release(Scene& scene, Vec2 p) {
  if (!press_) return;  // a release whose press this system never saw
  // Copied and cleared first, so press_ is already empty when click() and end_drag() run.
  const Press done = *press_;
  press_.reset();
  Control* control = done.control.get();
  if (control) {
    control->pressed_ = false;
    if (usable(control) && control_at(scene, p) == control) control->click();
  }
  // Looked up after click(), because a handler may have destroyed it. A drag that began gets its
  // end even if the control has since stopped being interactable.
  if (Control* d = done.dragger.get(); d && done.dragging) d->end_drag(p);
}

void EventSystem::wheel(Scene& scene, Vec2 p, float notches) {
  // Offered up the tree until a control uses it.
  Object* hit = hit_test(scene, p);
  wheel_on_ui_ = hit != nullptr;
  nearest_control(hit, [&](Control& c) { return c.wheel(notches); });
}

void EventSystem::key(Scene& scene, Vec2 p, Key k) {
  const auto takes = [k](Control& c) { return c.key(k); };
  if (nearest_control(hit_test(scene, p), takes)) return;
  nearest_control(hit_test(scene, window_ * 0.5f), takes);
}

}  // namespace engine
