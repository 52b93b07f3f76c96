// SPDX-License-Identifier: Apache-2.0
#include "app/board/number_ink.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "engine/gfx/world_text.h"

namespace tessera {

namespace {

// Undoes the sRGB transfer curve for one channel, clamped first so that luminance stays within 0
// to 1.
float linear(float channel) {
  const float c = std::clamp(channel, 0.0f, 1.0f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Above the highest opacity, 1, so the test lightFrom <= greyAlpha fails at every fade.
constexpr float kNever = 2;

// The least opacity of `grey` over the card at which the cell takes light digits: what it shows
// darkens as the opacity grows, so one switch.
float lightFrom(engine::Color grey) {
  // The cell is darkest at full opacity; if it does not take light digits there, it takes them
  // nowhere, and the search below would have no switch to find.
  if (!lightDigitsOn(overCard(grey, 1))) return kNever;
  float lo = 0, hi = 1;  // dark digits at lo, light at hi
  // Each halving keeps the switch between lo and hi. Black over the card reaches it at an opacity
  // of about 0.54, where the cell shows about 0.46.
  for (int i = 0; i < 24; ++i) {
    const float mid = (lo + hi) / 2;
    (lightDigitsOn(overCard(grey, mid)) ? hi : lo) = mid;
  }
  return hi;
}

}  // namespace

float relativeLuminance(engine::Color c) {
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float contrastRatio(engine::Color a, engine::Color b) {
  const float la = relativeLuminance(a), lb = relativeLuminance(b);
  // The 0.05 keeps the divisor above zero and sets the top of the range: white on black is 1.05 /
  // 0.05 = 21.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

bool lightDigitsOn(engine::Color cell) {
  // A tie goes to the dark digits.
  return contrastRatio(kLightDigits, cell) > contrastRatio(kDarkDigits, cell);
}

engine::Color overCard(engine::Color cell, float alpha) {
  const float a = std::clamp(alpha, 0.0f, 1.0f);
  const auto over = [a](float c) { return a * c + (1 - a); };
  return {over(cell.r), over(cell.g), over(cell.b), 1};
}

NumberInks::NumberInks(std::vector<TextChunk> chunks, int width, const engine::Texture& grey) {
  const bool greyFits = width > 0 && grey.width() == width;
  std::unordered_map<uint32_t, float> byColour;  // pictures repeat few greys
  chunks_.reserve(chunks.size());
  for (TextChunk& in : chunks) {
    Chunk c;
    c.firstRow = in.first_row;
    c.text = std::move(in.text);
    int y = c.firstRow, x = 0;
    for (std::size_t at = 0; at < c.text.size();) {
      if (c.text[at] == '\n') {
        ++at, ++y, x = 0;
        continue;
      }
      const std::size_t end = entryEnd(c.text, at);
      Cell cell{kNever, -1};
      // The search runs on past this entry, so for a blank one it finds a later entry's digit or
      // npos; the comparison with `end` rejects both.
      const std::size_t digit = c.text.find_first_of("0123456789", at);
      if (digit < end) {
        std::from_chars(c.text.data() + digit, c.text.data() + end, cell.number);
        if (greyFits && y < grey.height() && x < width) {
          const engine::Color g = grey.get_pixel(x, y);
          const uint32_t key = uint32_t(std::lround(g.r * 255)) << 16 |
                               uint32_t(std::lround(g.g * 255)) << 8 |
                               uint32_t(std::lround(g.b * 255));
          auto [it, added] = byColour.try_emplace(key, kNever);
          // The search for the switch runs once for each distinct grey, not for each cell.
          if (added) it->second = lightFrom(g);
          cell.lightFrom = it->second;
        }
      }
      c.mayBeLight = c.mayBeLight || cell.lightFrom <= 1;
      if (cell.lightFrom <= 1) levels_.push_back(cell.lightFrom);
      c.cells.push_back(cell);
      at = end, ++x;
    }
    chunks_.push_back(std::move(c));
  }
  // update() does a binary search in levels_, which needs them in order.
  std::sort(levels_.begin(), levels_.end());
  levels_.erase(std::unique(levels_.begin(), levels_.end()), levels_.end());
}

bool NumberInks::update(float greyAlpha, int selected) {
  // Only the cells whose switch the opacity has passed, and the selected colour, matter.
  const int level =
      int(std::upper_bound(levels_.begin(), levels_.end(), greyAlpha) - levels_.begin());
  // The level counts the switches at or below greyAlpha. With switches at 0.54 and 0.60, a fade
  // from 0.55 to 0.58 stays at level 1 and rebuilds no text.
  if (level == level_ && selected == selected_) return false;
  const bool first = level_ < 0;
  level_ = level, selected_ = selected;
  bool changed = false;
  for (Chunk& c : chunks_) {
    std::string dark, light;
    dark.reserve(c.text.size());
    if (c.mayBeLight) light.reserve(c.text.size());
    std::size_t cell = 0;
    for (std::size_t at = 0; at < c.text.size();) {
      if (c.text[at] == '\n') {
        dark += '\n';
        if (c.mayBeLight) light += '\n';
        ++at;
        continue;
      }
      const std::size_t end = entryEnd(c.text, at);
      // Cells are matched to entries by order alone, so this walk must step over line breaks and
      // entries just as the constructor does.
      const Cell& k = c.cells[cell++];
      const std::string_view entry(c.text.data() + at, end - at);
      // The selected colour's cells show the light highlight instead of their grey, so they keep
      // dark digits at any opacity.
      const bool isLight = k.number >= 0 && k.number != selected && k.lightFrom <= greyAlpha;
      dark.append(isLight ? std::string_view(kBlankEntry) : entry);
      if (c.mayBeLight) light.append(isLight ? entry : std::string_view(kBlankEntry));
      at = end;
    }
    if (first || dark != c.dark || light != c.light) changed = true;
    c.dark = std::move(dark);
    c.light = std::move(light);
  }
  return changed;
}

}  // namespace tessera
