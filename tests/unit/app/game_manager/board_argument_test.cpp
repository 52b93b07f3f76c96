// SPDX-License-Identifier: Apache-2.0
// The --board C/I argument: a picture that exists opens, anything else says what would.
#include <gtest/gtest.h>

#include <string>

#include "app/board/main_screen.h"
#include "app/catalogue/global_values.h"

namespace tessera {
namespace {

// Each row is one argument. The bad ones fall into three groups: a picture outside its category, a
// category outside 0 to 9, and text that is not two whole numbers around a slash, each with its
// own message. 126 and 127 test both sides of a limit.
TEST(OpenBoardArgument, NamesTheValidRangeOfWhatIsWrong) {
  const struct {
    const char* argument;
    bool opens;
    const char* says;  // part of the message when it does not open
  } cases[] = {
      {"3/2", true, ""},
      {"0/126", true, ""},
      {"9/27", true, ""},
      {"0/999", false, "category 0 has pictures 0-126"},
      {"0/127", false, "category 0 has pictures 0-126"},
      {"4/-1", false, "category 4 has pictures 0-34"},
      {"10/0", false, "categories are 0-9"},
      {"-1/0", false, "categories are 0-9"},
      {"3", false, "C/I"},
      {"3/", false, "C/I"},
      {"/3", false, "C/I"},
      {"a/b", false, "C/I"},
      {"3/2x", false, "C/I"},
  };
  for (const auto& c : cases) {
    GlobalValues::resetForRun();
    // No row that opens asks for picture 5, so this value shows whether the call changed the
    // selection.
    GlobalValues::currentModel = 5;
    // A successful call must leave the reason alone, which an empty string could not show.
    std::string why = "untouched";
    EXPECT_EQ(openBoardArgument(c.argument, &why), c.opens) << c.argument;
    if (c.opens) {
      EXPECT_EQ(why, "untouched") << c.argument;
      EXPECT_NE(GlobalValues::currentModel, 5) << c.argument;
    } else {
      EXPECT_NE(why.find(c.says), std::string::npos) << c.argument << ": " << why;
      EXPECT_EQ(GlobalValues::currentModel, 5) << c.argument << ": nothing changed";
    }
  }
  EXPECT_TRUE(openBoardArgument("3/2")) << "the reason is optional";
  // The selection is global, so the last call's choice is cleared for the tests that follow.
  GlobalValues::resetForRun();
}

}  // namespace
}  // namespace tessera
