// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/color.h"
#include "engine/scene/component.h"

namespace engine {

// World-space rows of fixed-width number entries.
//
// Layout, at world scale 1: the object's position is the left end of the baseline of line 0;
// line i's baseline lies i units higher, so later lines are drawn above earlier ones. A space
// advances half a digit, every other character one digit, and a cell (one world unit) is three
// digits wide, so "      ", "  7  ", " 42 " and "123" each span exactly one cell. A mark byte
// (engine/gfx/marks.h) is drawn as its shape, one digit wide like a digit.
class WorldText final : public Component {
 public:
  static constexpr int kHalvesPerDigit = 2;
  static constexpr int kHalvesPerCell = 6;
  // Width of one digit in world units at scale 1.
  static constexpr float kDigitWidth = 1.0f / 3.0f;

  WorldText() = default;
  explicit WorldText(std::string text, Color color = Color::black(), int order = 0);

  const std::string& text() const { return text_; }
  void set_text(std::string text);
  // Bumped by every set_text, so a renderer can cache what it derives from the text.
  uint64_t revision() const { return revision_; }
  // Whether the text holds a mark byte, so that a renderer needs their glyphs.
  bool has_marks() const { return has_marks_; }

  Color color = Color::black();
  int sorting_order = 0;

  std::size_t line_count() const { return line_starts_.size(); }
  // Line i without its line break.
  std::string_view line(std::size_t i) const;

  // Lines whose one-unit band around the baseline (from half a line below it to one line above
  // it) meets the world interval [bottom, top], as [first, last). Uses the object's world
  // position and vertical scale; an empty range when nothing is in view.
  struct LineRange {
    std::size_t first = 0, last = 0;
  };
  LineRange lines_in_view(float bottom, float top) const;

  // Horizontal advance of one character, in half digits.
  static int advance_halves(char c) { return c == ' ' ? 1 : kHalvesPerDigit; }

 private:
  void index_lines();

  std::string text_;
  std::vector<std::size_t> line_starts_;
  uint64_t revision_ = 0;
  bool has_marks_ = false;
};

}  // namespace engine
