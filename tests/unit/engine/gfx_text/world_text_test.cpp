// SPDX-License-Identifier: Apache-2.0
#include "engine/gfx/world_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/unit/test_names.h"

#include <string>

#include "engine/scene/scene.h"

namespace engine {
namespace {

int halves(std::string_view entry) {
  int n = 0;
  for (char c : entry) n += WorldText::advance_halves(c);
  return n;
}

TEST(WorldText, EveryEntryWidthSpansExactlyOneCell) {
  for (const char* entry : {"      ", "  7  ", " 42 ", "123"})
    EXPECT_EQ(halves(entry), WorldText::kHalvesPerCell) << '"' << entry << '"';
  EXPECT_FLOAT_EQ(WorldText::kDigitWidth * 3, 1.0f);
}

TEST(WorldText, LinesAreSplitOnLineBreaksWithoutThem) {
  Scene scene;
  auto& t = scene.create("t").add<WorldText>("  7  \n 42 \n123\n");
  ASSERT_EQ(t.line_count(), 3u);
  EXPECT_EQ(t.line(0), "  7  ");
  EXPECT_EQ(t.line(1), " 42 ");
  EXPECT_EQ(t.line(2), "123");
  EXPECT_EQ(t.line(3), "");
  const uint64_t before = t.revision();
  t.set_text("");
  EXPECT_EQ(t.line_count(), 0u);
  EXPECT_NE(t.revision(), before);
}

// Ten lines whose baselines sit at y = 5, 7, 9, ... 23 (origin 5, scale 2): line i's band is
// [5 + 2i - 1, 5 + 2i + 2].
struct ViewCase {
  float bottom, top;
  std::size_t first, last;
  // "view -100 to 100"
  std::string describe() const {
    std::ostringstream s;
    s << "view " << bottom << " to " << top;
    return s.str();
  }
  friend void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.describe(); }
};

class CullsLines : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CullsLines, KeepingOnlyThoseWhoseBandMeetsTheView) {
  Scene scene;
  Object& o = scene.create("t");
  o.set_local_position({0, 5, 0});
  o.set_local_scale({2, 2, 1});
  std::string text;
  for (int i = 0; i < 10; ++i) text += " 42 \n";
  auto& t = o.add<WorldText>(text);
  const auto r = t.lines_in_view(GetParam().bottom, GetParam().top);
  if (GetParam().first == GetParam().last) {
    EXPECT_GE(r.first, r.last);  // nothing in view
  } else {
    EXPECT_EQ(r.first, GetParam().first);
    EXPECT_EQ(r.last, GetParam().last);
  }
}

INSTANTIATE_TEST_SUITE_P(
    WorldText, CullsLines,
    ::testing::Values(ViewCase{-100, 100, 0, 10},  // all in view
                      ViewCase{0, 3.9f, 0, 0},     // below the first band
                      ViewCase{0, 4, 0, 1},        // touching line 0's band
                      ViewCase{8, 9.5f, 1, 3},     // line 1 ends at 9, line 3 starts at 10
                      ViewCase{25.1f, 30, 0, 0},   // above the last band (ends at 25)
                      ViewCase{24, 30, 9, 10},     // the last line only
                      ViewCase{10, 8, 0, 0}),
    [](const auto& info) {
      std::string d = info.param.describe();
      // A minus sign would be dropped from the name.
      for (auto at = d.find('-'); at != std::string::npos; at = d.find('-'))
        d.replace(at, 1, "minus ");
      return test::case_name(info.index, d);
    });  // an inverted view

TEST(WorldText, NoLinesInViewForAFlatObjectOrNoText) {
  Scene scene;
  Object& o = scene.create("t");
  auto& t = o.add<WorldText>("1\n2\n");
  o.set_local_scale({1, 0, 1});
  auto r = t.lines_in_view(-10, 10);
  EXPECT_GE(r.first, r.last);
  o.set_local_scale({1, 1, 1});
  t.set_text("");
  r = t.lines_in_view(-10, 10);
  EXPECT_GE(r.first, r.last);
}

}  // namespace
}  // namespace engine
