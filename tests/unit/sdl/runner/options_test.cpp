// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/unit/test_names.h"

namespace sdl {
namespace {

// Runs argument lists through parse_options and checks either the whole resulting Options or the
// exact error message. The tables list only what a user would type, and parse puts a program name
// in front, where main's argv has one. An accepted case describes its result as changes to a
// default Options, a refused one as a message. The same argument list, put through describe, gives
// both the failure printout and the test's name.
engine::Result<Options> parse(std::vector<const char*> args) {
  args.insert(args.begin(), "tessera");
  // The vector holds no null after the last argument, so the count alone marks the end.
  return parse_options(int(args.size()), args.data());
}

// Quotes each argument so that an empty one still shows: {"--data-dir", ""} becomes '--data-dir'
// ''. No arguments give an empty string.
std::string describe(const std::vector<const char*>& args) {
  std::string s;
  for (const char* a : args) s += std::string(s.empty() ? "" : " ") + "'" + a + "'";
  return s;
}

// Every field, so that a case also shows that nothing else was set.
auto fields(const Options& o) {
  // The tuple holds references, so nothing is copied and o must outlive it. A field added to
  // Options must be added here too, or no case will notice it.
  return std::tie(o.offscreen, o.width, o.height, o.size_given, o.scale, o.script, o.dump,
                  o.data_dir, o.prefs, o.camera_file, o.pictures_dir, o.touch_marks, o.help,
                  o.version);
}

struct Good {
  std::vector<const char*> args;
  std::function<void(Options&)> set;  // what the command line changes from the defaults
  friend void PrintTo(const Good& g, std::ostream* os) { *os << describe(g.args); }
};

class ParsesCommandLines : public ::testing::TestWithParam<Good> {};

TEST_P(ParsesCommandLines, IntoTheirOptions) {
  auto r = parse(GetParam().args);
  // Stops the test on a refused command line, so that value() below is not reached without a
  // value.
  ASSERT_TRUE(r) << r.error().message;
  Options want;
  GetParam().set(want);
  EXPECT_EQ(fields(r.value()), fields(want));
}

const std::filesystem::path kScript = "s.txt";

INSTANTIATE_TEST_SUITE_P(
    Options, ParsesCommandLines,
    ::testing::Values(Good{{}, [](Options&) {}},
                      Good{{"--offscreen", "--script", "s.txt", "--size", "360x640", "--dump",
                            "d.json", "--data-dir", "data", "--prefs", "p.ini", "--camera-file",
                            "cam.png", "--pictures-dir", "pics", "--help", "--version",
                            "--touch-marks"},
                           [](Options& o) {
                             // --offscreen is accepted here because --script comes with it; alone
                             // it is refused, as the second table shows. --size accounts for
                             // size_given as well as the two sides.
                             o.offscreen = o.size_given = o.touch_marks = o.help = o.version = true;
                             o.width = 360, o.height = 640;
                             o.script = kScript, o.dump = "d.json", o.data_dir = "data",
                             o.prefs = "p.ini";
                             o.camera_file = "cam.png", o.pictures_dir = "pics";
                           }},
                      // A value joined with '=', which may itself hold '=' and start with '-'.
                      Good{{"--size=540x960", "--script=a=b", "--data-dir=-d"},
                           [](Options& o) {
                             // 540x960 is also the default size, so width and height stay
                             // untouched; asking for it by hand still sets size_given.
                             o.size_given = true;
                             // The split is at the first '=' only: "--script=a=b" leaves "a=b" as
                             // the value.
                             o.script = "a=b", o.data_dir = "-d";
                           }},
                      // A separate value is taken as it is, even when it looks like an option.
                      Good{{"--dump", "--offscreen"}, [](Options& o) { o.dump = "--offscreen"; }},
                      Good{{"-h"}, [](Options& o) { o.help = true; }},
                      Good{{"-V"}, [](Options& o) { o.version = true; }},
                      Good{{"-hV"}, [](Options& o) { o.help = o.version = true; }},
                      // An abbreviation that only one option begins with; a later option wins.
                      Good{{"--off", "--scr", "s.txt", "--touch"},
                           [](Options& o) {
                             // "--scr" is just long enough to be unique, since "--sc" would also
                             // fit --scale.
                             o.offscreen = o.touch_marks = true;
                             o.script = kScript;
                           }},
                      Good{{"--size", "100x200", "--size=300x400"},
                           [](Options& o) {
                             o.size_given = true;
                             // Both sides come from the second --size; nothing of 100x200 is left.
                             o.width = 300, o.height = 400;
                           }},
                      // A scale is any number in range, not only a whole one.
                      Good{{"--scale", "2"}, [](Options& o) { o.scale = 2.0f; }},
                      Good{{"--scale=1.5"}, [](Options& o) { o.scale = 1.5f; }},
                      Good{{"--scale", "0.5", "--scale", "4"}, [](Options& o) { o.scale = 4.0f; }}),
    [](const auto& info) { return test::case_name(info.index, describe(info.param.args)); });

struct Bad {
  std::vector<const char*> args;
  // Compared in full, so rewording a message in the parser means changing it here as well.
  std::string message;
  friend void PrintTo(const Bad& b, std::ostream* os) { *os << describe(b.args); }
};

class RejectsBadCommandLines : public ::testing::TestWithParam<Bad> {};

TEST_P(RejectsBadCommandLines, WithAMessage) {
  auto r = parse(GetParam().args);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, GetParam().message);
}

// One message serves a missing, malformed or out-of-range size. The cases 15x960 and 540x16385
// each lie one step outside the range.
const std::string kSize = "--size takes WIDTHxHEIGHT, each 16 to 16384, e.g. 540x960";
// Also expected for "nan", which is neither below 0.5 nor above 4: a check that only refuses those
// two sides would let it through. "2x" shows that text after the number is refused too.
const std::string kScale = "--scale takes a number from 0.5 to 4, e.g. 2 or 1.5";

// In a cluster such as "-hx" only the letter at fault is named. An ambiguous abbreviation lists
// every option it could mean. After "--" nothing is an option any more, so "--help" there is an
// unexpected argument.
INSTANTIATE_TEST_SUITE_P(
    Options, RejectsBadCommandLines,
    ::testing::Values(
        Bad{{"--fly"}, "unknown option '--fly'"}, Bad{{"--fly=1"}, "unknown option '--fly=1'"},
        Bad{{"-x"}, "unknown option '-x'"}, Bad{{"-hx"}, "unknown option '-x'"},
        Bad{{"--s", "1"}, "option '--s' is ambiguous: --size, --scale, --script"},
        Bad{{"--sc", "1"}, "option '--sc' is ambiguous: --scale, --script"},
        Bad{{"--d=x"}, "option '--d' is ambiguous: --dump, --data-dir"},
        Bad{{"--offscreen=yes"}, "--offscreen takes no value"},
        Bad{{"--help=1"}, "--help takes no value"},
        Bad{{"--offscreen"}, "--offscreen needs --script FILE"},
        Bad{{"--script"}, "--script needs a value"}, Bad{{"--script="}, "--script needs a value"},
        Bad{{"--data-dir", ""}, "--data-dir needs a value"},
        Bad{{"--help", "picture.png"}, "unexpected argument 'picture.png'"},
        Bad{{"--", "--help"}, "unexpected argument '--help'"}, Bad{{"--size"}, kSize},
        Bad{{"--size", "540"}, kSize}, Bad{{"--size=15x960"}, kSize},
        Bad{{"--size", "540x16385"}, kSize}, Bad{{"--size", "axb"}, kSize},
        Bad{{"--size", "540x960x2"}, kSize}, Bad{{"--size="}, kSize}, Bad{{"--scale"}, kScale},
        Bad{{"--scale", "0.4"}, kScale}, Bad{{"--scale", "4.5"}, kScale},
        Bad{{"--scale", "2x"}, kScale}, Bad{{"--scale", "nan"}, kScale}, Bad{{"--scale="}, kScale}),
    [](const auto& info) { return test::case_name(info.index, describe(info.param.args)); });

// getopt_long keeps its place between calls: a parse after a refused one starts afresh.
TEST(Options, EachParseStartsAfresh) {
  // The refusal comes at the second argument, after --help was already seen. If the place were
  // kept, the shorter list below would be entered past its start and -V missed.
  ASSERT_FALSE(parse({"--help", "--fly"}));
  auto r = parse({"-V"});
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_TRUE(r.value().version);
  // The --help of the refused call must not carry over either.
  EXPECT_FALSE(r.value().help);
}

TEST(Options, UsageNamesTheProgramAndItsOptions) {
  const std::string u = usage("tessera");
  // The comma matters: a bare "-h" would also be found inside "--help".
  for (const char* word : {"tessera", "--offscreen", "--script", "--size", "--scale", "--data-dir",
                           "-h,", "-V,", "--size=540x960"})
    EXPECT_NE(u.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace sdl
