// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/window/window_state.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "tests/unit/app/doubles/memory_services.h"

namespace sdl {
namespace {

using tessera::testing::MemoryPreferences;

// Preferences whose every write fails, as on a read-only disk, but whose values still hold.
class FailingPreferences : public MemoryPreferences {
 public:
  // Stores the value first and reports failure after, so a test can count the keys that were
  // tried.
  engine::Result<void> set_int(std::string_view key, int32_t v) override {
    (void)MemoryPreferences::set_int(key, v);
    return engine::fail("read-only file system");
  }
};

TEST(WindowState, ComesBackAsItWasSaved) {
  MemoryPreferences prefs;
  // The order is width, height, x, y, fullscreen, maximized.
  const WindowState left{700, 900, 40, 30, true, false};
  ASSERT_TRUE(save_window_state(prefs, left));
  // The defaults differ from the saved size, so a load that fell back on them would show.
  EXPECT_EQ(load_window_state(prefs, 540, 960), left);
  // The key names are spelled out because renaming one would make state saved earlier impossible
  // to find.
  EXPECT_EQ(prefs.values.at("windowWidth"), 700);
  EXPECT_EQ(prefs.values.at("windowFullscreen"), 1);
}

TEST(WindowState, NothingSavedIsTheDefaultSizeCentred) {
  MemoryPreferences prefs;
  // An empty x and y mean a centred window.
  EXPECT_EQ(load_window_state(prefs, 540, 960), (WindowState{540, 960, {}, {}, false, false}));
  prefs.values["windowX"] = 10;  // half a position is no position
  EXPECT_FALSE(load_window_state(prefs, 540, 960).x);
}

TEST(WindowState, SavingWritesOnlyWhatChangedAndACentredWindowForgetsItsPlace) {
  MemoryPreferences prefs;
  ASSERT_TRUE(save_window_state(prefs, {700, 900, 40, 30, false, false}));
  prefs.values["IsMusicOn"] = 1;  // the app's keys are left alone
  // No position this time, so the 40 and 30 saved above must be erased; left behind, they would
  // come back at the next load.
  ASSERT_TRUE(save_window_state(prefs, {700, 900, {}, {}, false, true}));
  EXPECT_EQ(prefs.values.count("windowX"), 0u);
  EXPECT_EQ(prefs.values.count("windowY"), 0u);
  EXPECT_EQ(prefs.values.at("windowMaximized"), 1);
  EXPECT_EQ(prefs.values.at("IsMusicOn"), 1);
}

TEST(WindowState, AFailedWriteIsReportedAndTheOtherKeysAreStillTried) {
  FailingPreferences prefs;
  auto saved = save_window_state(prefs, {700, 900, 1, 2, false, false});
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().message, "read-only file system");
  // Two sides, two coordinates and two flags make six keys. Giving up at the first failed write
  // would leave only one.
  EXPECT_EQ(prefs.values.size(), 6u);
}

struct Fit {
  std::string name;
  WindowState saved;
  std::vector<DesktopRect> displays;
  WindowState expected;
  friend void PrintTo(const Fit& c, std::ostream* os) { *os << c.name; }
};

const DesktopRect kLaptop{0, 0, 1920, 1080};
// Begins at x 1920, just where the laptop's screen ends, and reaches to 4480.
const DesktopRect kRightScreen{1920, 0, 2560, 1440};

// HangingOff: 1700 + 540 is 2240, past 1920, so x becomes 1920 - 540 = 1380, and y rises from -40
// to 0. CentreOffScreen: the centre is at 1500 + 500 = 2000, off the screen, but a part of 420 by
// 180 still overlaps, so the window moves to 920, 480 and is not centred. FarAway: 2147483000 +
// 960 is more than an int32_t holds, so the edges need wider arithmetic. A display of no size
// still gives sides of 1, never 0.
std::vector<Fit> fits() {
  return {
      {"FitsAsItIs",
       {540, 960, 100, 50, false, false},
       {kLaptop},
       {540, 960, 100, 50, false, false}},
      {"CentredStaysCentred",
       {540, 960, {}, {}, true, false},
       {kLaptop},
       {540, 960, {}, {}, true, false}},
      {"OnTheSecondDisplay",
       {540, 960, 2500, 100, false, false},
       {kLaptop, kRightScreen},
       {540, 960, 2500, 100, false, false}},
      {"TheSecondDisplayIsGoneSoCentredOnThePrimary",
       {540, 960, 2500, 100, false, false},
       {kLaptop},
       {540, 960, {}, {}, false, false}},
      {"HangingOffTheEdgeIsMovedOn",
       {540, 960, 1700, -40, false, false},
       {kLaptop},
       {540, 960, 1380, 0, false, false}},
      {"CentreOffScreenButOverlappingGoesToTheDisplayItOverlapsMost",
       {1000, 600, 1500, 900, false, false},
       {kLaptop},
       {1000, 600, 920, 480, false, false}},
      {"LargerThanTheDisplayIsShrunk",
       {3000, 2000, 0, 0, false, true},
       {kLaptop},
       {1920, 1080, 0, 0, false, true}},
      {"TooSmallIsGrown",
       {5, -3, 10, 10, false, false},
       {kLaptop},
       {kSmallestWindowSide, kSmallestWindowSide, 10, 10, false, false}},
      {"FarAwayNumbersDoNotOverflow",
       {540, 960, 2147483000, 2147483000, false, false},
       {kLaptop},
       {540, 960, {}, {}, false, false}},
      {"NoDisplayKnownKeepsThePlace",
       {540, 960, 5, 5, false, false},
       {},
       {540, 960, 5, 5, false, false}},
      {"ADisplayOfNoSizeStillGetsAWindow",
       {540, 960, 0, 0, false, false},
       {{0, 0, 0, 0}},
       {1, 1, {}, {}, false, false}},
  };
}

class FitsToDisplays : public ::testing::TestWithParam<Fit> {};

TEST_P(FitsToDisplays, AsExpected) {
  // Compares the whole state, so a case also shows that the fullscreen and maximized flags pass
  // through unchanged.
  EXPECT_EQ(fit_to_displays(GetParam().saved, GetParam().displays), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FitsToDisplays, ::testing::ValuesIn(fits()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace sdl
