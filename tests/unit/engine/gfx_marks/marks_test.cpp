// SPDX-License-Identifier: Apache-2.0
#include "engine/gfx/marks.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/gfx/world_text.h"

namespace engine::marks {
namespace {

// A catalogue picture has up to about 60 colours: each needs a mark of its own.
constexpr std::size_t kCatalogueColours = 60;

// A shape may recur with another fill, so the pair is what has to be unique; glyphs are checked on
// their own. insert reports false in second when the entry was already there, which names the
// later of two equal marks.
TEST(Marks, NoTwoShareShapeAndFillOrGlyph) {
  ASSERT_GE(count(), kCatalogueColours);
  std::set<std::pair<Shape, Fill>> looks;
  std::set<char32_t> glyphs;
  for (std::size_t k = 0; k < count(); ++k) {
    const Mark& m = all()[k];
    EXPECT_TRUE(looks.insert({m.shape, m.fill}).second) << "mark " << k << " repeats a look";
    EXPECT_TRUE(glyphs.insert(m.codepoint).second) << "mark " << k << " repeats a glyph";
  }
}

TEST(Marks, BytesStandForMarksAndNothingElse) {
  for (std::size_t k = 0; k < count(); ++k) {
    // byte_of and index_of have to undo each other, or a mark put into text would be read back as
    // another.
    const char b = byte_of(k);
    ASSERT_TRUE(is_mark(b)) << k;
    EXPECT_EQ(index_of(b), k);
    EXPECT_EQ(WorldText::advance_halves(b), WorldText::kHalvesPerDigit) << "one digit wide";
  }
  // Spaces, digits and line breaks share a text with marks, so none of them may count as one.
  for (const char c : {' ', '0', '9', '\n', 'A', '\x7f'}) EXPECT_FALSE(is_mark(c)) << int(c);
  EXPECT_FALSE(is_mark(char(kFirstByte + count()))) << "a byte past the last mark";
}

TEST(Marks, Utf8EncodesTheGlyph) {
  const struct {
    char32_t codepoint;
    const char* utf8;
  } cases[] = {{U'\u25CF', "\xE2\x97\x8F"}, {U'\u2B22', "\xE2\xAC\xA2"}};
  for (const auto& c : cases) {
    // Looks the mark up by its code point, so the table can be reordered without breaking this
    // test.
    std::size_t k = 0;
    while (k < count() && all()[k].codepoint != c.codepoint) ++k;
    ASSERT_LT(k, count());
    EXPECT_EQ(utf8(k), c.utf8);
  }
}

TEST(Marks, ReadableTextShowsEachMarksGlyph) {
  const std::string text = std::string(" ") + byte_of(0) + "7 \n" + byte_of(1) + "42";
  EXPECT_EQ(readable(text), " " + utf8(0) + "7 \n" + utf8(1) + "42");
  // Text without marks comes back unchanged, runs of spaces included.
  EXPECT_EQ(readable("  7   42 123"), "  7   42 123");
}

}  // namespace
}  // namespace engine::marks
