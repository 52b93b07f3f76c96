// SPDX-License-Identifier: Apache-2.0
#include "engine/script/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/key.h"
#include "tests/unit/test_names.h"

namespace engine::script {
namespace {

struct Good {
  const char* line;
  Op op;
  // Numeric arguments in the order written. For a key command it holds the key code instead,
  // although the script gives a name.
  std::vector<double> args;
  std::string text;
  friend void PrintTo(const Good& g, std::ostream* os) { *os << g.line; }
};

class ParsesEveryCommand : public ::testing::TestWithParam<Good> {};

TEST_P(ParsesEveryCommand, IntoItsOpNumbersAndText) {
  const Good& g = GetParam();
  auto r = parse(std::string("# a comment\n\n") + g.line + "\n");
  ASSERT_TRUE(r) << r.error().message;
  ASSERT_EQ(r.value().size(), 1u);
  const Command& c = r.value()[0];
  EXPECT_EQ(c.op, g.op);
  EXPECT_EQ(c.line, 3);
  // Exact equality is intended: a number in the script must parse to the same double as the
  // literal in the table.
  EXPECT_EQ(c.args, g.args);
  EXPECT_EQ(c.text, g.text);
}

// "back" and "escape" both become `KeyBack` without a number, while other keys become `Key` with
// their code. In either case the text keeps the name as it was written. Spaces inside a path or
// file name survive, but those around the whole line are dropped, as the indented `drag-world`
// with its trailing tab shows.
INSTANTIATE_TEST_SUITE_P(
    Script, ParsesEveryCommand,
    ::testing::Values(
        Good{"frames 30", Op::Frames, {30}, ""}, Good{"wait 0.5", Op::Wait, {0.5}, ""},
        Good{"tap 10 20", Op::Tap, {10, 20}, ""}, Good{"hold 1 2 0.25", Op::Hold, {1, 2, 0.25}, ""},
        Good{"drag 1 2 3 4 1", Op::Drag, {1, 2, 3, 4, 1}, ""},
        Good{"wheel -2", Op::Wheel, {-2}, ""},
        Good{"pinch 270 480 100 300 0.5", Op::Pinch, {270, 480, 100, 300, 0.5}, ""},
        Good{"key back", Op::KeyBack, {}, "back"},
        Good{"key h", Op::Key, {double(engine::Key::H)}, "h"},
        Good{"key plus", Op::Key, {double(engine::Key::Plus)}, "plus"},
        Good{"key ?", Op::Key, {double(engine::Key::Question)}, "?"},
        Good{"key [", Op::Key, {double(engine::Key::LeftBracket)}, "["},
        Good{"key shift+tab", Op::Key, {double(engine::Key::BackTab)}, "shift+tab"},
        Good{"key escape", Op::KeyBack, {}, "escape"},
        Good{"key return", Op::Key, {double(engine::Key::Return)}, "return"},
        Good{"click UI/Top Bar/Back", Op::Click, {}, "UI/Top Bar/Back"},
        Good{"shot out/a.png", Op::Shot, {}, "out/a.png"},
        Good{"dump a.json", Op::Dump, {}, "a.json"}, Good{"quit", Op::Quit, {}, ""},
        Good{"close", Op::Close, {}, ""}, Good{"tap-world -1.5 2", Op::TapWorld, {-1.5, 2}, ""},
        Good{"hold-world 0 0 1", Op::HoldWorld, {0, 0, 1}, ""},
        Good{"  drag-world 0 0 5 5 0.1\t", Op::DragWorld, {0, 0, 5, 5, 0.1}, ""},
        Good{"drop my photos/cat 1.jpg", Op::Drop, {}, "my photos/cat 1.jpg"},
        Good{"press 1 2", Op::Press, {1, 2}, ""},
        Good{"press-world -1 2.5", Op::PressWorld, {-1, 2.5}, ""},
        Good{"move 3 4 0.5", Op::Move, {3, 4, 0.5}, ""},
        Good{"move-world 3 4 0", Op::MoveWorld, {3, 4, 0}, ""},
        Good{"release", Op::Release, {}, ""}),
    [](const auto& info) { return test::case_name(info.index, info.param.line); });

struct Bad {
  // May hold several lines, so that a case can put the faulty one further down and check the
  // number reported.
  const char* script;
  const char* error;
  friend void PrintTo(const Bad& b, std::ostream* os) { *os << b.script; }
};

class RejectsBadLines : public ::testing::TestWithParam<Bad> {};

TEST_P(RejectsBadLines, WithTheLineNumberAndWhy) {
  auto r = parse(GetParam().script);
  // Stops here if the script was accepted, since there would be no error to read on the next line.
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, GetParam().error);
}

// The whole message is compared, so any change of wording has to be made here too. "inf" is
// refused as not being a number, whereas "1e44" is one but too large. The range check comes before
// the whole number check is reported for "frames 1e44". Key names are case sensitive: "h" is
// accepted above, "H" is not. An argument of only spaces, as in "drop  ", counts as missing.
INSTANTIATE_TEST_SUITE_P(
    Script, RejectsBadLines,
    ::testing::Values(Bad{"frames 1\njump 3", "script:2: unknown command \"jump\""},
                      Bad{"tap 1", "script:1: tap takes 2 number(s), got 1"},
                      Bad{"frames 1\n\n# c\ntap 1 2 3", "script:4: tap takes 2 number(s), got 3"},
                      Bad{"tap 1 x", "script:1: \"x\" is not a number"},
                      Bad{"wheel inf", "script:1: \"inf\" is not a number"},
                      Bad{"frames 1e44", "script:1: \"1e44\" is out of range"},
                      Bad{"wait 1000001", "script:1: \"1000001\" is out of range"},
                      Bad{"tap -1e300 0", "script:1: \"-1e300\" is out of range"},
                      Bad{"frames 1.5", "script:1: frames takes a whole number of at least 0"},
                      Bad{"frames -1", "script:1: frames takes a whole number of at least 0"},
                      Bad{"hold 1 2 -1", "script:1: a duration cannot be negative"},
                      Bad{"key enter", "script:1: unknown key \"enter\""},
                      Bad{"key H", "script:1: unknown key \"H\""},
                      Bad{"click", "script:1: click needs an argument"},
                      Bad{"drop  ", "script:1: drop needs an argument"},
                      Bad{"move 1 2 -0.1", "script:1: a duration cannot be negative"},
                      Bad{"release 1 2", "script:1: release takes 0 number(s), got 2"},
                      Bad{"shot a.jpg", "script:1: shot writes a .png file"},
                      Bad{"dump a.txt", "script:1: dump writes a .json file"}),
    [](const auto& info) { return test::case_name(info.index, info.param.script); });

// Nothing to do is a valid script and not an error, even when a line holds only spaces.
TEST(Script, AnEmptyScriptHasNoCommands) {
  auto r = parse("\n# only comments\n   \n");
  ASSERT_TRUE(r);
  EXPECT_TRUE(r.value().empty());
}

}  // namespace
}  // namespace engine::script
