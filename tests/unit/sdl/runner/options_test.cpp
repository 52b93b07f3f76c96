#include "backends/sdl/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/test_names.h"

namespace sdl {
namespace {

engine::Result<Options> parse(std::vector<const char*> args) {
  args.insert(args.begin(), "tessera");
  return parse_options(int(args.size()), args.data());
}

TEST(Options, DefaultsAndEveryOption) {
  auto d = parse({});
  ASSERT_TRUE(d);
  EXPECT_FALSE(d.value().offscreen);
  EXPECT_EQ(d.value().width, 540);
  EXPECT_EQ(d.value().height, 960);

  auto r = parse({"--offscreen", "--script", "s.txt", "--size", "360x640", "--dump", "d.json",
                  "--data-dir", "data", "--prefs", "p.ini", "--camera-file", "cam.png", "--help",
                  "--version", "--touch-marks"});
  ASSERT_TRUE(r) << r.error().message;
  const Options& o = r.value();
  EXPECT_TRUE(o.offscreen);
  EXPECT_EQ(o.width, 360);
  EXPECT_EQ(o.height, 640);
  EXPECT_EQ(o.script, std::filesystem::path("s.txt"));
  EXPECT_EQ(o.dump, std::filesystem::path("d.json"));
  EXPECT_EQ(o.data_dir, std::filesystem::path("data"));
  EXPECT_EQ(o.prefs, std::filesystem::path("p.ini"));
  EXPECT_EQ(o.camera_file, std::filesystem::path("cam.png"));
  EXPECT_TRUE(o.help);
  EXPECT_TRUE(o.version);
  EXPECT_TRUE(o.touch_marks);
  EXPECT_FALSE(d.value().touch_marks);
}

struct Bad {
  std::vector<const char*> args;
  std::string message;
  std::string describe() const {
    std::string s;
    for (const char* a : args) s += std::string(s.empty() ? "" : " ") + "'" + a + "'";
    return s;
  }
  friend void PrintTo(const Bad& b, std::ostream* os) { *os << b.describe(); }
};

class RejectsBadCommandLines : public ::testing::TestWithParam<Bad> {};

TEST_P(RejectsBadCommandLines, WithAMessage) {
  auto r = parse(GetParam().args);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, GetParam().message);
}

const std::string kSize = "--size takes WIDTHxHEIGHT, each 16 to 16384, e.g. 540x960";

INSTANTIATE_TEST_SUITE_P(
    Options, RejectsBadCommandLines,
    ::testing::Values(Bad{{"--fly"}, "unknown option '--fly'"},
                      Bad{{"--offscreen"}, "--offscreen needs --script FILE"},
                      Bad{{"--script"}, "--script needs a value"},
                      Bad{{"--data-dir", ""}, "--data-dir needs a value"}, Bad{{"--size"}, kSize},
                      Bad{{"--size", "540"}, kSize}, Bad{{"--size", "15x960"}, kSize},
                      Bad{{"--size", "540x16385"}, kSize}, Bad{{"--size", "axb"}, kSize},
                      Bad{{"--size", "540x960x2"}, kSize}),
    [](const auto& info) { return test::case_name(info.index, info.param.describe()); });

TEST(Options, UsageNamesTheProgramAndItsOptions) {
  const std::string u = usage("tessera");
  for (const char* word : {"tessera", "--offscreen", "--script", "--size", "--data-dir"})
    EXPECT_NE(u.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace sdl
