// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/window/window_keys.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace sdl {
namespace {

// Feeds hand-made SDL key events to window_key and checks the action each one stands for. key
// starts from a zeroed event and by default makes a first press, so a table row names only what is
// special about it. F11, Alt with Enter and Ctrl with Q are the combinations that act.
SDL_Event key(SDL_Keycode sym, Uint16 mod, Uint32 type = SDL_KEYDOWN, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union whose members begin with the type, so this is the same storage as e.type.
  e.key.type = type;
  e.key.repeat = repeat;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

struct Case {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  std::string name;
  SDL_Event event;
  WindowKey expected;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class WindowKeys : public ::testing::TestWithParam<Case> {};

TEST_P(WindowKeys, Classify) {
  EXPECT_EQ(window_key(GetParam().event), GetParam().expected);
}

// Num Lock and Caps Lock are ignored, but an extra Ctrl or Alt turns a match into None. Repeats
// are None as well, or holding F11 would keep switching fullscreen back and forth.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowKeys,
    ::testing::Values(
        Case{"F11", key(SDLK_F11, KMOD_NONE), WindowKey::ToggleFullscreen},
        Case{"F11WithNumLockOn", key(SDLK_F11, KMOD_NUM | KMOD_CAPS), WindowKey::ToggleFullscreen},
        Case{"AltEnter", key(SDLK_RETURN, KMOD_LALT), WindowKey::ToggleFullscreen},
        Case{"AltGrEnterOnTheKeypad", key(SDLK_KP_ENTER, KMOD_RALT), WindowKey::ToggleFullscreen},
        Case{"CtrlQ", key(SDLK_q, KMOD_LCTRL), WindowKey::Quit},
        Case{"RightCtrlQ", key(SDLK_q, KMOD_RCTRL), WindowKey::Quit},
        Case{"PlainEnter", key(SDLK_RETURN, KMOD_NONE), WindowKey::None},
        Case{"PlainQ", key(SDLK_q, KMOD_NONE), WindowKey::None},
        Case{"CtrlAltQ", key(SDLK_q, KMOD_LCTRL | KMOD_LALT), WindowKey::None},
        Case{"CtrlAltEnter", key(SDLK_RETURN, KMOD_LCTRL | KMOD_LALT), WindowKey::None},
        Case{"AltF11", key(SDLK_F11, KMOD_LALT), WindowKey::None},
        Case{"F11HeldDownRepeats", key(SDLK_F11, KMOD_NONE, SDL_KEYDOWN, 1), WindowKey::None},
        Case{"F11Released", key(SDLK_F11, KMOD_NONE, SDL_KEYUP), WindowKey::None},
        Case{"Escape", key(SDLK_ESCAPE, KMOD_NONE), WindowKey::None}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace sdl
