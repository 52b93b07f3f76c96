// SPDX-License-Identifier: Apache-2.0
// The app's keys reach the engine as key events by the character the layout gives them; keys
// with Ctrl, Alt or a system key held are shortcuts and stay out.
#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/input/event_translator.h"

namespace sdl {
namespace {

using engine::Key;
using Kind = engine::InputEvent::Kind;

// Runs hand-made SDL key-down events through an EventTranslator and checks which engine events it
// appends to a vector. The helper sets only the type, key symbol, modifiers and repeat flag, so no
// test supplies a scancode. Table cases each use a fresh translator and must yield one Key event
// or none, while the repeat test shares one translator and one vector across its calls and so
// clears the vector between checks.
SDL_Event keyDown(SDL_Keycode sym, Uint16 mod, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

struct Case {
  const char* name;
  SDL_Keycode sym;
  Uint16 mod;
  // Empty when the key must add no event at all.
  std::optional<Key> want;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class KeyEvents : public ::testing::TestWithParam<Case> {};

TEST_P(KeyEvents, MapsTheKeyOrLeavesItOut) {
  const Case& c = GetParam();
  EventTranslator translator;
  std::vector<engine::InputEvent> out;
  // The result is true for the keys left out as well, so only the vector tells whether an event
  // was made.
  EXPECT_TRUE(translator.translate(keyDown(c.sym, c.mod), out));
  if (!c.want) {
    EXPECT_TRUE(out.empty());
    return;
  }
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, Kind::Key);
  EXPECT_EQ(out[0].id, int(*c.want));
  // An amount of 0 marks a first press: the helper's repeat defaults to 0 here.
  EXPECT_EQ(out[0].amount, 0);
}

// Shift can decide the key: SDLK_SLASH gives Question with it and nothing without, while
// SDLK_EQUALS gives Plus either way. Lock states do not count as held keys, so Zero with KMOD_CAPS
// is still Zero. The names become test names, so they must be unique and hold only characters
// GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyEvents,
    ::testing::Values(
        Case{"Left", SDLK_LEFT, KMOD_NONE, Key::Left}, Case{"D", SDLK_d, KMOD_NONE, Key::D},
        Case{"CapitalW", SDLK_w, KMOD_LSHIFT, Key::W},
        Case{"EqualsIsPlus", SDLK_EQUALS, KMOD_NONE, Key::Plus},
        Case{"ShiftEqualsIsPlus", SDLK_EQUALS, KMOD_LSHIFT, Key::Plus},
        Case{"KeypadPlus", SDLK_KP_PLUS, KMOD_NUM, Key::Plus},
        Case{"Minus", SDLK_MINUS, KMOD_NONE, Key::Minus},
        Case{"Zero", SDLK_0, KMOD_CAPS, Key::Zero},
        Case{"ShiftZeroIsNotZero", SDLK_0, KMOD_RSHIFT, std::nullopt},
        Case{"LeftBracket", SDLK_LEFTBRACKET, KMOD_NONE, Key::LeftBracket},
        Case{"RightBracket", SDLK_RIGHTBRACKET, KMOD_NONE, Key::RightBracket},
        Case{"ShiftSlashIsQuestion", SDLK_SLASH, KMOD_LSHIFT, Key::Question},
        Case{"SlashAloneIsNothing", SDLK_SLASH, KMOD_NONE, std::nullopt},
        Case{"Question", SDLK_QUESTION, KMOD_RSHIFT, Key::Question},
        Case{"Tab", SDLK_TAB, KMOD_NONE, Key::Tab},
        Case{"ShiftTabIsBackTab", SDLK_TAB, KMOD_LSHIFT, Key::BackTab},
        Case{"AltTabIsTheDesktops", SDLK_TAB, KMOD_LALT, std::nullopt},
        Case{"Return", SDLK_RETURN, KMOD_NONE, Key::Return},
        Case{"KeypadEnterIsReturn", SDLK_KP_ENTER, KMOD_NUM, Key::Return},
        Case{"AltReturnIsTheWindows", SDLK_RETURN, KMOD_LALT, std::nullopt},
        Case{"Space", SDLK_SPACE, KMOD_NONE, Key::Space}, Case{"F6", SDLK_F6, KMOD_NONE, Key::F6},
        Case{"PageUp", SDLK_PAGEUP, KMOD_NONE, Key::PageUp},
        Case{"PageDown", SDLK_PAGEDOWN, KMOD_NONE, Key::PageDown},
        Case{"Home", SDLK_HOME, KMOD_NONE, Key::Home}, Case{"End", SDLK_END, KMOD_NONE, Key::End},
        Case{"O", SDLK_o, KMOD_NONE, Key::O},
        Case{"CtrlHIsAShortcut", SDLK_h, KMOD_LCTRL, std::nullopt},
        Case{"AltPIsAShortcut", SDLK_p, KMOD_RALT, std::nullopt},
        Case{"SuperLeftIsTheDesktops", SDLK_LEFT, KMOD_LGUI, std::nullopt},
        Case{"OtherLetter", SDLK_x, KMOD_NONE, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyEventRepeat, AHeldKeyRepeatsAsARepeatAndEscapeDoesNot) {
  EventTranslator translator;
  std::vector<engine::InputEvent> out;
  translator.translate(keyDown(SDLK_RIGHT, KMOD_NONE, 1), out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, Kind::Key);
  EXPECT_EQ(out[0].amount, 1);
  out.clear();
  // The vector was just cleared, so its staying empty shows that the repeat added nothing; the
  // same key without repeat then gives Back, not Key.
  translator.translate(keyDown(SDLK_ESCAPE, KMOD_NONE, 1), out);
  EXPECT_TRUE(out.empty()) << "a held Escape goes back once";
  translator.translate(keyDown(SDLK_ESCAPE, KMOD_NONE), out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, Kind::Back);
}

}  // namespace
}  // namespace sdl
