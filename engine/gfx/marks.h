// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace engine::marks {

// Small geometric marks that tell numbers apart by shape as well as by digits: each is one
// character of a number text, one digit wide, drawn from a glyph of the text font.
enum class Shape {
  Circle,
  Square,
  TriangleUp,
  TriangleDown,
  TriangleLeft,
  TriangleRight,
  Diamond,
  Star,
  FourStar,
  Heart,
  Spade,
  Club,
  Plus,
  Cross,
  Pentagon,
  Hexagon,
  Parallelogram,
  Rectangle,  // lying
  Upright,    // a standing rectangle
};

enum class Fill {
  Solid,
  Outline,
  LeftHalf,
  RightHalf,
  TopHalf,
  BottomHalf,
  UpperLeftHalf,
  LowerRightHalf,
  Dot,   // an outline around a small solid one
  Ring,  // an outline around a smaller outline
  PlusInside,
  CrossInside,
  Bar,  // an outline crossed by a horizontal stroke
};

struct Mark {
  Shape shape;
  Fill fill;
  char32_t codepoint;  // the glyph drawn, from the Geometric Shapes and nearby blocks
};

// Every mark, the boldest and plainest first: mark k goes with number k.
std::span<const Mark> all();
inline std::size_t count() {
  return all().size();
}

// In a number text, mark k is the byte kFirstByte + k: outside ASCII, so it never meets a
// digit or a space.
inline constexpr unsigned char kFirstByte = 0x80;
// Whether `c` stands for a mark.
bool is_mark(char c);
// The mark `c` stands for (is_mark(c) must hold).
std::size_t index_of(char c);
// The byte of mark k (k below count()).
char byte_of(std::size_t k);
// Mark k's glyph as UTF-8, for a UI text.
std::string utf8(std::size_t k);
// `text` with each mark byte written as its glyph in UTF-8: readable, and valid UTF-8 where
// the text was ASCII besides its marks (a scene dump's JSON).
std::string readable(std::string_view text);

}  // namespace engine::marks
