// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_event.h"
#include "engine/input/key.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  Vec2 position{};  // window pixels, origin bottom-left
  Vec2 delta{};     // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// The pointer, touch, wheel, back-key and key state of one frame. Nothing here reads a clock or
// the operating system: a backend or a script feeds events between begin_frame() calls, and
// the rest of the engine reads the result during the frame.
//
// The first finger down also drives mouse button 0 and the mouse position, as phones report
// the primary touch as the mouse; a backend whose platform already synthesises mouse events
// from touches must drop those so a touch is not counted twice.
class Input {
 public:
  static constexpr int kButtons = 3;  // 0 primary, 1 secondary, 2 middle

  // Starts a frame: clears the edges of the previous one (down, up, wheel, back, keys), drops the
  // touches that ended and marks the others stationary.
  void begin_frame();

  void feed(const InputEvent& event);
  void press(int button, Vec2 position) { feed({InputEvent::Kind::Press, button, position}); }
  void move(Vec2 position) { feed({InputEvent::Kind::Move, 0, position}); }
  void release(int button, Vec2 position) { feed({InputEvent::Kind::Release, button, position}); }
  void touch_begin(int id, Vec2 position) { feed({InputEvent::Kind::TouchBegin, id, position}); }
  void touch_move(int id, Vec2 position) { feed({InputEvent::Kind::TouchMove, id, position}); }
  void touch_end(int id, Vec2 position) { feed({InputEvent::Kind::TouchEnd, id, position}); }
  void touch_cancel(int id) { feed({InputEvent::Kind::TouchCancel, id}); }
  void wheel(float notches) { feed({InputEvent::Kind::Wheel, 0, {}, notches}); }
  void back() { feed({InputEvent::Kind::Back}); }
  void drop(std::string path) { feed({InputEvent::Kind::Drop, 0, {}, 0, std::move(path)}); }
  void key(Key k, bool repeat = false) {
    feed({InputEvent::Kind::Key, static_cast<int>(k), {}, repeat ? 1.0f : 0.0f});
  }

  // Whether the device has a touch screen; the backend says so once.
  void set_has_touch(bool has) { has_touch_ = has; }
  bool has_touch() const { return has_touch_; }

  // Mouse buttons 0..2; any other number reads as never pressed.
  bool mouse_down(int button) const { return valid(button) && buttons_[button].down; }
  bool mouse_held(int button) const { return valid(button) && buttons_[button].held; }
  bool mouse_up(int button) const { return valid(button) && buttons_[button].up; }
  Vec2 mouse_position() const { return mouse_; }

  float wheel_delta() const { return wheel_; }
  bool back_pressed() const { return back_; }
  // A key went down in this frame, not counting the keyboard's repeats of a held key.
  bool key_pressed(Key k) const { return (keys_[index(k)] & kFresh) != 0; }
  // A key went down or repeated in this frame: for actions that go on while it is held.
  bool key_typed(Key k) const { return keys_[index(k)] != 0; }
  // Whether any key went down or repeated in this frame.
  bool any_key() const;
  // Paths of the files dropped on the window in this frame, in the order they came.
  std::span<const std::string> dropped_files() const { return dropped_; }

  // Touches in the order the fingers went down, including those that ended this frame.
  int touch_count() const { return static_cast<int>(touches_.size()); }
  std::span<const Touch> touches() const { return touches_; }
  // Touch by position in touches(); out of range reads as std::nullopt.
  std::optional<Touch> touch(int index) const;

 private:
  struct Button {
    bool down = false, held = false, up = false;
  };
  static bool valid(int button) { return button >= 0 && button < kButtons; }
  static constexpr unsigned char kFresh = 1, kRepeat = 2;
  static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
  void press_button(int button, Vec2 position);
  void release_button(int button, Vec2 position);
  Touch* find_live_touch(int id);
  void end_touch(int id, std::optional<Vec2> position, TouchPhase phase);

  std::array<Button, kButtons> buttons_{};
  Vec2 mouse_{};
  float wheel_ = 0;
  bool back_ = false;
  std::array<unsigned char, kKeyCount> keys_{};
  std::vector<std::string> dropped_;
  bool has_touch_ = false;
  std::vector<Touch> touches_;
  std::optional<int> primary_touch_;  // the finger that drives mouse button 0
};

}  // namespace engine
