// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/input/event_translator.h"

#include <algorithm>
#include <optional>

#include "engine/input/key.h"

namespace sdl {

using Kind = engine::InputEvent::Kind;

// Sets the scale for every later position. A window of 800x600 points with an output of 1600x1200
// pixels gives ratios of 2; a window size of 0 gives a ratio of 1 instead of a division by zero,
// and the output counts as at least 1 pixel each way.
void EventTranslator::set_sizes(int window_w, int window_h, int output_w, int output_h) {
  ratio_x_ = window_w > 0 ? float(output_w) / float(window_w) : 1;
  ratio_y_ = window_h > 0 ? float(output_h) / float(window_h) : 1;
  out_w_ = float(std::max(output_w, 1));
  out_h_ = float(std::max(output_h, 1));
}

// Scales first and then flips y, since SDL counts down from the top and the engine up from the
// bottom: with ratios of 2 and an output 1200 high, (100, 50) becomes (200, 1100).
engine::Vec2 EventTranslator::from_window(float x, float y) const {
  return {x * ratio_x_, out_h_ - y * ratio_y_};
}

// Numbers fingers from 0 in the order they are first seen, whatever event shows them. A release
// forgets the finger after reading its number, so an SDL id that comes back gets a new number.
int EventTranslator::finger_id(SDL_FingerID f, bool release) {
  auto it = fingers_.find(f);
  if (it == fingers_.end()) it = fingers_.emplace(f, next_finger_++).first;
  const int id = it->second;
  if (release) fingers_.erase(it);
  return id;
}

bool EventTranslator::translate(const SDL_Event& e, std::vector<engine::InputEvent>& out) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // True with nothing appended: the event was input, though it means nothing to the engine.
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const auto p = from_window(float(e.button.x), float(e.button.y));
      int button = -1;
      switch (e.button.button) {
        case SDL_BUTTON_LEFT:
          button = 0;
          break;
        case SDL_BUTTON_RIGHT:
          button = 1;
          break;
        case SDL_BUTTON_MIDDLE:
          button = 2;
          break;
        case SDL_BUTTON_X1:
          // Only the press counts, so one click goes back once.
          if (down) out.push_back({Kind::Back, 0, p, 0});
          return true;
        default:
          return true;
      }
      out.push_back({down ? Kind::Press : Kind::Release, button, p, 0});
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      out.push_back({Kind::Move, 0, from_window(float(e.motion.x), float(e.motion.y)), 0});
      return true;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // The precise value keeps the fractions of a notch that smooth-scrolling devices send; a
      // purely sideways scroll leaves 0 and adds no event.
      float y = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      if (y != 0) out.push_back({Kind::Wheel, 0, {}, y});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      saw_touch_ = true;
      // Fractions of the window need no DPI ratio: (0.25, 0.25) on a 1600x1200 output is (400,
      // 900).
      const engine::Vec2 p{e.tfinger.x * out_w_, out_h_ - e.tfinger.y * out_h_};
      const bool up = e.type == SDL_FINGERUP;
      const int id = finger_id(e.tfinger.fingerId, up);
      const Kind k = e.type == SDL_FINGERDOWN ? Kind::TouchBegin
                     : up                     ? Kind::TouchEnd
                                              : Kind::TouchMove;
      out.push_back({k, id, p, 0});
      return true;
    }
    case SDL_DROPFILE:
      if (e.drop.file) out.push_back({Kind::Drop, 0, {}, 0, e.drop.file});
      return true;
    case SDL_KEYDOWN:
      // Repeats of a held Escape fall through to app_key, which has no case for it, so holding the
      // key goes back once.
      if (e.key.repeat == 0 &&
          (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
        out.push_back({Kind::Back, 0, {}, 0});
      } else if (const auto key = app_key(e.key.keysym.sym, e.key.keysym.mod)) {
        // The key travels in the event's integer, and 1 in its last number marks a repeat.
        out.push_back({Kind::Key, int(*key), {}, e.key.repeat != 0 ? 1.0f : 0.0f});
      }
      return true;
    default:
      // Key releases end here too: only presses are translated.
      return false;
  }
}

// The app's keys by what the keycode (the layout's own character) says. "+" and "?" are shifted
// on many layouts, so "=" with or without Shift counts as "+", and "/" as "?" only with Shift.
// A key with Ctrl, Alt or a system key held is a shortcut for something else.
std::optional<engine::Key> EventTranslator::app_key(SDL_Keycode sym, Uint16 mod) {
  using engine::Key;
  // The masks take in the left and right keys alike; Caps Lock and Num Lock are not tested and
  // block nothing.
  if (mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return std::nullopt;
  const bool shift = (mod & KMOD_SHIFT) != 0;
  switch (sym) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_w:
      return Key::W;
    case SDLK_a:
      return Key::A;
    case SDLK_s:
      return Key::S;
    case SDLK_d:
      return Key::D;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
      return Key::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      // With Shift the key types another character on many layouts, so it is no minus; the same
      // goes for zero and the brackets below.
      return shift ? std::nullopt : std::optional(Key::Minus);
    case SDLK_0:
    case SDLK_KP_0:
      return shift ? std::nullopt : std::optional(Key::Zero);
    case SDLK_LEFTBRACKET:
      return shift ? std::nullopt : std::optional(Key::LeftBracket);
    case SDLK_RIGHTBRACKET:
      return shift ? std::nullopt : std::optional(Key::RightBracket);
    case SDLK_h:
      return Key::H;
    case SDLK_b:
      return Key::B;
    case SDLK_p:
      return Key::P;
    case SDLK_o:
      return Key::O;
    case SDLK_QUESTION:
      return Key::Question;
    case SDLK_SLASH:
      return shift ? std::optional(Key::Question) : std::nullopt;
    case SDLK_TAB:
      return shift ? Key::BackTab : Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_F6:
      return Key::F6;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    default:
      return std::nullopt;
  }
}

}  // namespace sdl
