// SPDX-License-Identifier: Apache-2.0
// A text too large for its box shrinks to the largest size that fits without breaking a word,
// not below the floor; then it wraps onto as many lines as it needs.
#include "engine/ui/text_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A monospaced face: every character size * 0.5 pixels wide, lines size pixels high, broken
// at spaces as the renderer breaks them (a word wider than the line cut where it overflows).
engine::TextBlock monospaced(const std::string& text, int size, int wrap) {
  const int advance = std::max(1, size / 2);
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  int lines = 1, line = 0, widest_line = 0, widest_word = 0;
  for (const std::string& w : words) {
    const int width = int(w.size()) * advance;
    widest_word = std::max(widest_word, width);
    const int with = line == 0 ? width : line + advance + width;
    if (with <= wrap || line == 0) {
      line = with;
    } else {
      ++lines;
      line = width;
    }
    while (line > wrap) {  // an unbreakable word takes the lines it overflows onto
      ++lines;
      line -= wrap;
      widest_line = wrap;
    }
    widest_line = std::max(widest_line, std::min(line, wrap));
  }
  return {widest_line, lines * size, widest_word};
}

TEST(TextFit, ShrinksToFitThenWrapsAtTheFloor) {
  const struct {
    const char* name;
    std::string text;
    int own, floor, width, height;
    int want;
  } cases[] = {
      // 4 characters at 40 px: 80 px wide, 40 high.
      {"short: its own size", "Play", 40, 15, 200, 50, 40},
      // 20 characters need 400 px at 40 px; the box has one line of 200 px, which takes them at
      // 21 px (10 px a character).
      {"long: shrunk onto its one line", "Continue where you l", 40, 15, 200, 30, 21},
      // Two lines of 200 px hold it at its own size.
      {"long in a taller box: wrapped at its own size", "Continue where you", 40, 15, 200, 100, 40},
      // Three lines at the 15 px floor are 45 px, more than the box's 40: the floor, on them.
      {"very long: the floor, on more lines",
       "Take a photo with your camera or drop one on the window and colour it in", 40, 15, 200, 40,
       15},
      // A word of 30 characters fits 200 px only at 13 px, below the floor.
      {"one unbreakable word: the floor", "Supercalifragilisticexpialidoc", 40, 15, 200, 200, 15},
      {"an unbreakable word shrunk onto its line", "Supercalifragilistic", 40, 15, 200, 200, 21},
      {"a text smaller than the floor keeps its size", "tap a picture to colour it", 12, 15, 40, 10,
       12},
  };
  for (const auto& c : cases) {
    const int got = engine::fit_text_size(c.own, c.floor, c.width, c.height, [&](int s, int wrap) {
      return monospaced(c.text, s, wrap);
    });
    EXPECT_EQ(got, c.want) << c.name;
    if (got > c.floor) {
      const engine::TextBlock b = monospaced(c.text, got, c.width);
      EXPECT_LE(b.height, c.height) << c.name << ": a size above the floor always fits";
      EXPECT_LE(b.widest_piece, c.width) << c.name << ": no word is broken above the floor";
    }
  }
}

TEST(TextFit, TheSizeFoundIsTheLargestThatFits) {
  const std::string text = "Restore the painting from your last session?";
  for (const int width : {120, 260, 400, 900}) {
    const auto measure = [&](int s, int wrap) { return monospaced(text, s, wrap); };
    const int got = engine::fit_text_size(60, 10, width, 70, measure);
    const auto fits = [&](int s) {
      const engine::TextBlock b = measure(s, width);
      return b.height <= 70 && b.widest_piece <= width && b.width <= width;
    };
    ASSERT_TRUE(fits(got) || got == 10) << width;
    for (int larger = got + 1; larger <= 60; ++larger)
      EXPECT_FALSE(fits(larger)) << width << ": " << larger << " fits too";
  }
}

}  // namespace
