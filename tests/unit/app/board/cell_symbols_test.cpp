// SPDX-License-Identifier: Apache-2.0
// With the "Symbols" setting each number's entry carries its mark and stays one cell wide, and
// the ink split of the numbers is the one it was without them.
#include "app/board/cell_symbols.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/board/board_scan.h"
#include "app/board/number_ink.h"
#include "engine/gfx/marks.h"
#include "engine/gfx/world_text.h"

namespace tessera {
namespace {

std::string mark(int n) {
  return std::string(1, engine::marks::byte_of(static_cast<std::size_t>(n)));
}

std::string entry(int n) {
  std::string e;
  appendNumberEntry(e, n);
  return e;
}

int halves(const std::string& line) {
  int h = 0;
  for (char c : line) h += engine::WorldText::advance_halves(c);
  return h;
}

TEST(CellSymbols, EachNumberWithAMarkKeepsItsCell) {
  const int unmarked = static_cast<int>(engine::marks::count());  // the first without a mark
  const struct {
    std::string in, out;
  } cases[] = {
      {entry(0), " " + mark(0) + "0 "},
      {entry(7), " " + mark(7) + "7 "},
      {entry(10), mark(10) + "10"},
      {entry(42), mark(42) + "42"},
      {entry(unmarked), entry(unmarked)},
      {entry(123), "123"},
      {kBlankEntry, kBlankEntry},
      // A row as the scan writes it, and two rows: every entry in its place.
      {entry(3) + kBlankEntry + entry(12) + "\n" + entry(5) + "\n",
       " " + mark(3) + "3 " + kBlankEntry + mark(12) + "12\n " + mark(5) + "5 \n"},
  };
  for (const auto& c : cases) {
    const std::string got = withSymbols(c.in);
    EXPECT_EQ(got, c.out) << '"' << c.in << '"';
    EXPECT_EQ(halves(got), halves(c.in)) << '"' << c.in << '"';
  }
}

TEST(CellSymbols, MarkedNumbersSplitBetweenTheInksAsPlainOnes) {
  // One row: 7 on a light grey, 42 on black, 3 on a mid grey.
  engine::Texture greys(3, 1, engine::PixelFormat::RGB24);
  greys.set_pixel(0, 0, {0.9f, 0.9f, 0.9f, 1});
  greys.set_pixel(1, 0, {0, 0, 0, 1});
  greys.set_pixel(2, 0, {0.35f, 0.35f, 0.35f, 1});
  const std::string row = entry(7) + entry(42) + entry(3) + "\n";
  NumberInks plain({{0, row}}, 3, greys), marked({{0, withSymbols(row)}}, 3, greys);
  for (const float alpha : {1.0f, 0.5f, 0.0f})
    for (const int selected : {-1, 42, 3}) {
      plain.update(alpha, selected);
      marked.update(alpha, selected);
      EXPECT_EQ(marked.dark(0), withSymbols(plain.dark(0))) << alpha << " " << selected;
      EXPECT_EQ(marked.light(0), withSymbols(plain.light(0))) << alpha << " " << selected;
    }
  marked.update(1, -1);
  EXPECT_NE(marked.light(0).find(mark(42) + "42"), std::string::npos) << "42 is on black";
}

TEST(CellSymbols, PaletteLabelsWearTheMarkOnlyWhenOn) {
  EXPECT_EQ(paletteLabel(5, false), "5");
  EXPECT_EQ(paletteLabel(5, true), engine::marks::utf8(5) + "5");
  EXPECT_EQ(paletteLabel(59, true), engine::marks::utf8(59) + "59");
  const int unmarked = static_cast<int>(engine::marks::count());
  EXPECT_EQ(paletteLabel(unmarked, true), std::to_string(unmarked));
  EXPECT_EQ(paletteLabel(294, true), "294");
}

}  // namespace
}  // namespace tessera
