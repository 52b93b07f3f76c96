// SPDX-License-Identifier: Apache-2.0
#include "app/screens/window_title.h"

#include <gtest/gtest.h>

#include "tests/unit/test_names.h"

#include <ostream>

#include <string>
#include <vector>

#include "app/catalogue/global_values.h"

namespace tessera {
namespace {

// Checks the text of the window title and when it is set. A table of cases puts a category, a
// picture and the camera flag into the static GlobalValues and compares windowTitle() for a screen
// name, out-of-range values included. A separate test feeds a run of screens and picks to
// WindowTitle and collects what reaches its callback. Because GlobalValues outlives a test, it is
// reset before and after each one.
struct Title {
  std::string screen;
  int category, picture;
  bool camera;
  std::string expected;
  // GoogleTest finds this by argument-dependent lookup and prints a failing case by its expected
  // title.
  friend void PrintTo(const Title& c, std::ostream* os) { *os << c.expected; }
};

class WindowTitles : public ::testing::TestWithParam<Title> {
 protected:
  void SetUp() override { GlobalValues::resetForRun(); }
  void TearDown() override { GlobalValues::resetForRun(); }
};

TEST_P(WindowTitles, NameTheScreenAndOnTheBoardThePicture) {
  const Title& t = GetParam();
  // windowTitle() is given only the screen's name and reads the rest from these statics, so they
  // must be set before the call.
  GlobalValues::currentCategory = t.category;
  GlobalValues::currentModel = t.picture;
  GlobalValues::isCameraSelected = t.camera;
  EXPECT_EQ(windowTitle(t.screen), t.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowTitles,
    ::testing::Values(Title{"Home", 3, 5, false, "Tessera - Home"},
                      Title{"Category", 3, 5, false, "Tessera - Categories"},
                      Title{"Gallery", 6, 5, false, "Tessera - Sea Animals"},
                      Title{"Gallery", 6, 5, true, "Tessera - My pictures"},
                      // The board counts from 1 as a person counts down the list.
                      Title{"Main", 0, 11, false, "Tessera - Animals 12"},
                      Title{"Main", 9, 0, false, "Tessera - Others 1"},
                      Title{"Main", 2, 2, true, "Tessera - My pictures 3"},
                      // Damaged state never reads past the catalogue.
                      Title{"Main", 42, 7, false, "Tessera - Pictures 8"},
                      Title{"Main", -1, -4, false, "Tessera - Pictures"},
                      Title{"", 0, 0, false, "Tessera"}, Title{"Capture", 0, 0, false, "Tessera"}),
    [](const auto& info) { return ::test::case_name(info.index, info.param.expected); });

TEST(WindowTitle, IsSetWhenTheScreenOrThePictureChangesAndOnlyThen) {
  GlobalValues::resetForRun();
  std::vector<std::string> set;
  // The callback takes the place of the real window; each call adds one entry to set.
  WindowTitle title([&set](std::string_view t) { set.emplace_back(t); });
  title.update("Home");
  title.update("Home");
  title.update("Category");
  // The category alone must not cause a new title while "Category" is on screen; it first shows
  // with "Gallery".
  GlobalValues::currentCategory = 7;  // a category picked: the list is not shown yet
  title.update("Category");
  title.update("Gallery");
  GlobalValues::currentModel = 17;
  title.update("Main");
  // Same screen, other picture: index 18 gives "Toys 19", so a change of picture alone is enough.
  GlobalValues::currentModel = 18;  // the next picture on the board
  title.update("Main");
  title.update("Main");
  // Eight updates give five titles; the three that changed nothing visible add none.
  EXPECT_EQ(set,
            (std::vector<std::string>{"Tessera - Home", "Tessera - Categories", "Tessera - Toys",
                                      "Tessera - Toys 18", "Tessera - Toys 19"}));
  GlobalValues::resetForRun();
}

}  // namespace
}  // namespace tessera
