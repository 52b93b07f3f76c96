// SPDX-License-Identifier: Apache-2.0
// A button's click and long press: which one a press makes, by how long it is held.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/unit/engine/ui/ui_fixture.h"
#include "tests/unit/test_names.h"

namespace engine::test {
namespace {

struct PressCase {
  const char* what;
  bool longListener;  // the button has a long-press listener
  int heldFrames;     // frames of 1/60 s between the press and the release
  int longWhileHeld;  // long presses before the release
  int clicks;         // clicks at the release
  friend void PrintTo(const PressCase& c, std::ostream* os) { *os << c.what; }
};

class ButtonPress : public UiFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPress, AHeldPressIsALongPressAndNoClick) {
  const PressCase c = GetParam();
  int clicks = 0, longs = 0;
  Button& b = button(*canvas_object, "B", {100, 100, 200, 200}, &clicks);
  if (c.longListener) b.on_long_press.add([&longs] { ++longs; });
  press({150, 150});
  for (int i = 0; i < c.heldFrames; ++i) frame();
  EXPECT_EQ(longs, c.longWhileHeld) << "while held";
  release({150, 150});
  EXPECT_EQ(clicks, c.clicks);
  EXPECT_EQ(longs, c.longWhileHeld) << "nothing more at the release";
  tap({150, 150});
  EXPECT_EQ(clicks, c.clicks + 1) << "the next short press clicks";
}

INSTANTIATE_TEST_SUITE_P(Held, ButtonPress,
                         ::testing::Values(PressCase{"short press", true, 10, 0, 1},
                                           PressCase{"just short of half a second", true, 28, 0, 1},
                                           PressCase{"half a second", true, 31, 1, 0},
                                           PressCase{"held long, once", true, 120, 1, 0},
                                           PressCase{"no long press listener", false, 120, 0, 1}),
                         [](const auto& info) {
                           return ::test::case_name(info.index, info.param.what);
                         });

}  // namespace
}  // namespace engine::test
