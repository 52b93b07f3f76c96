// SPDX-License-Identifier: Apache-2.0
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

namespace {

// Turns a stream of events into the state that one frame reads. feed() collects edges, wheel
// turns, drops and touches until begin_frame() clears them, while held buttons, the mouse position
// and the primary finger carry over. Touch events also pass through press_button() and
// release_button() when they concern the primary finger, so mouse readers see one pointer.
bool finished(TouchPhase p) {
  return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

}  // namespace

void Input::begin_frame() {
  for (auto& b : buttons_) b.down = b.up = false;
  wheel_ = 0;
  back_ = false;
  keys_.fill(0);
  dropped_.clear();
  // Finished touches go before the loop below, which would otherwise turn them back into
  // stationary ones.
  std::erase_if(touches_, [](const Touch& t) { return finished(t.phase); });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.delta = {};
  }
}

void Input::feed(const InputEvent& e) {
  using K = InputEvent::Kind;
  switch (e.kind) {
    case K::Press:
      press_button(e.id, e.position);
      break;
    case K::Move:
      mouse_ = e.position;
      break;
    case K::Release:
      release_button(e.id, e.position);
      break;
    case K::TouchBegin:
      if (find_live_touch(e.id)) {
        // A second begin for a finger still down counts as a move, keeping one live entry per id.
        feed({K::TouchMove, e.id, e.position});
        break;
      }
      touches_.push_back({e.id, e.position, {}, TouchPhase::Began});
      // When the primary finger lifts, fingers already down do not take over; the next new one
      // does.
      if (!primary_touch_) {
        primary_touch_ = e.id;
        press_button(0, e.position);
      }
      break;
    case K::TouchMove:
      if (Touch* t = find_live_touch(e.id)) {
        // Deltas add up within a frame: x moving 10, 13, 17 gives 7.
        t->delta = t->delta + (e.position - t->position);
        t->position = e.position;
        // A touch that begins and moves in one frame still reads as Began.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        if (primary_touch_ == e.id) mouse_ = e.position;
      }
      break;
    case K::TouchEnd:
      end_touch(e.id, e.position, TouchPhase::Ended);
      break;
    case K::TouchCancel:
      end_touch(e.id, std::nullopt, TouchPhase::Canceled);
      break;
    case K::Wheel:
      wheel_ += e.amount;
      break;
    case K::Back:
      back_ = true;
      break;
    case K::Drop:
      if (!e.text.empty()) dropped_.push_back(e.text);
      break;
    case K::Key:
      // An id from outside the table is no key at all.
      if (e.id >= 0 && e.id < kKeyCount)
        keys_[static_cast<std::size_t>(e.id)] |= e.amount != 0 ? kRepeat : kFresh;
      break;
  }
}

bool Input::any_key() const {
  return std::any_of(keys_.begin(), keys_.end(), [](unsigned char k) { return k != 0; });
}

std::optional<Touch> Input::touch(int index) const {
  if (index < 0 || index >= touch_count()) return std::nullopt;
  return touches_[index];
}

// A press of a button already held (a second device, a repeated event) is no new edge.
void Input::press_button(int button, Vec2 position) {
  mouse_ = position;
  if (!valid(button) || buttons_[button].held) return;
  buttons_[button].down = buttons_[button].held = true;
}

// down stays set, so a press and release within one frame show both edges with held false.
void Input::release_button(int button, Vec2 position) {
  mouse_ = position;
  if (!valid(button) || !buttons_[button].held) return;
  buttons_[button].held = false;
  buttons_[button].up = true;
}

// The pointer goes into touches_, so adding or erasing touches invalidates it. Skipping finished
// entries lets an id be reused in the frame it ended.
Touch* Input::find_live_touch(int id) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [&](const Touch& t) { return t.id == id && !finished(t.phase); });
  return it == touches_.end() ? nullptr : &*it;
}

// A cancel brings no position, so the touch keeps its last one, and button 0 is released there if
// this finger was primary.
void Input::end_touch(int id, std::optional<Vec2> position, TouchPhase phase) {
  Touch* t = find_live_touch(id);
  if (!t) return;
  if (position) {
    t->delta = t->delta + (*position - t->position);
    t->position = *position;
  }
  t->phase = phase;
  if (primary_touch_ == id) {
    primary_touch_.reset();
    release_button(0, t->position);
  }
}

}  // namespace engine
