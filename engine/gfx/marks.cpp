// SPDX-License-Identifier: Apache-2.0
#include "engine/gfx/marks.h"

#include <array>

namespace engine::marks {

namespace {

using enum Shape;
using enum Fill;

// Solid shapes first (the clearest at a few pixels), then their outlines, then the halves and
// the inner details, which need a larger cell to read.
constexpr std::array<Mark, 64> kMarks{{
    {Circle, Solid, U'\u25CF'},
    {Square, Solid, U'\u25A0'},
    {TriangleUp, Solid, U'\u25B2'},
    {Diamond, Solid, U'\u25C6'},
    {Star, Solid, U'\u2605'},
    {Heart, Solid, U'\u2665'},
    {Plus, Solid, U'\u271A'},
    {Cross, Solid, U'\u2716'},
    {TriangleDown, Solid, U'\u25BC'},
    {Spade, Solid, U'\u2660'},
    {Club, Solid, U'\u2663'},
    {Hexagon, Solid, U'\u2B22'},
    {Pentagon, Solid, U'\u2B1F'},
    {FourStar, Solid, U'\u2726'},
    {TriangleRight, Solid, U'\u25B6'},
    {TriangleLeft, Solid, U'\u25C0'},
    {Circle, Outline, U'\u25CB'},
    {Square, Outline, U'\u25A1'},
    {TriangleUp, Outline, U'\u25B3'},
    {Diamond, Outline, U'\u25C7'},
    {Star, Outline, U'\u2606'},
    {Heart, Outline, U'\u2661'},
    {Plus, Outline, U'\u2719'},
    {TriangleDown, Outline, U'\u25BD'},
    {Spade, Outline, U'\u2664'},
    {Club, Outline, U'\u2667'},
    {Hexagon, Outline, U'\u2B21'},
    {Pentagon, Outline, U'\u2B20'},
    {FourStar, Outline, U'\u2727'},
    {TriangleRight, Outline, U'\u25B7'},
    {TriangleLeft, Outline, U'\u25C1'},
    {Parallelogram, Solid, U'\u25B0'},
    {Parallelogram, Outline, U'\u25B1'},
    {Circle, LeftHalf, U'\u25D0'},
    {Circle, RightHalf, U'\u25D1'},
    {Circle, TopHalf, U'\u25D3'},
    {Circle, BottomHalf, U'\u25D2'},
    {Square, LeftHalf, U'\u25E7'},
    {Square, RightHalf, U'\u25E8'},
    {Square, TopHalf, U'\u2B12'},
    {Square, BottomHalf, U'\u2B13'},
    {Square, UpperLeftHalf, U'\u25E9'},
    {Square, LowerRightHalf, U'\u25EA'},
    {TriangleUp, LeftHalf, U'\u25ED'},
    {TriangleUp, RightHalf, U'\u25EE'},
    {Diamond, LeftHalf, U'\u2B16'},
    {Diamond, RightHalf, U'\u2B17'},
    {Diamond, TopHalf, U'\u2B18'},
    {Diamond, BottomHalf, U'\u2B19'},
    {Circle, Dot, U'\u25C9'},
    {Circle, Ring, U'\u25CE'},
    {Square, Dot, U'\u25A3'},
    {Diamond, Dot, U'\u25C8'},
    {TriangleUp, Dot, U'\u25EC'},
    {Circle, PlusInside, U'\u2295'},
    {Circle, CrossInside, U'\u2297'},
    {Square, PlusInside, U'\u229E'},
    {Square, CrossInside, U'\u22A0'},
    {Circle, Bar, U'\u2296'},
    {Square, Bar, U'\u229F'},
    {Rectangle, Solid, U'\u25AC'},
    {Rectangle, Outline, U'\u25AD'},
    {Upright, Solid, U'\u25AE'},
    {Upright, Outline, U'\u25AF'},
}};

}  // namespace

// The span views a constant table that lives for the whole run. A mark's position in it is also
// its number and its byte, so reordering the entries changes what existing number texts show.
std::span<const Mark> all() {
  return kMarks;
}

bool is_mark(char c) {
  // Plain char may be signed, which would make byte 0x80 compare as -128. With 64 marks the
  // accepted bytes are 0x80 to 0xBF.
  const auto b = static_cast<unsigned char>(c);
  return b >= kFirstByte && std::size_t(b - kFirstByte) < kMarks.size();
}

// Byte 0x85 gives 5, the solid heart. A byte below kFirstByte would wrap round to a huge index,
// hence the need for is_mark first.
std::size_t index_of(char c) {
  return static_cast<unsigned char>(c) - kFirstByte;
}

// Inverse of index_of: the last mark, 63, becomes 0xBF. k is not checked here.
char byte_of(std::size_t k) {
  return static_cast<char>(kFirstByte + k);
}

std::string utf8(std::size_t k) {
  // k indexes the table unchecked, so it must be below count().
  const char32_t c = kMarks[k].codepoint;
  std::string out;
  // Only two-byte and three-byte forms are written, so a table entry has to lie in U+0080 to
  // U+FFFF. The present ones, from U+2295 to U+2B22, take the three-byte branch.
  if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
  } else {
    // Four bits go in the lead byte and six in each of the two that follow: U+25CF becomes E2 97
    // 8F.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (c & 0x3F));
  return out;
}

std::string readable(std::string_view text) {
  std::string out;
  // A lower bound only, since each mark grows from one byte to three.
  out.reserve(text.size());
  for (const char c : text) {
    // The continuation bytes of UTF-8 fall in the same range as the marks, so text that has
    // already been converted must not be passed through again.
    if (is_mark(c))
      out += utf8(index_of(c));
    else
      out += c;
  }
  return out;
}

}  // namespace engine::marks
