// SPDX-License-Identifier: Apache-2.0
#pragma once

// Small helpers shared by the world renderer's files (world_renderer*.cpp): colours, quads and
// the pixel rounding every layer must do alike for plates to line up.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "backends/sdl/render/glyph_atlas.h"
#include "engine/gfx/color.h"
#include "engine/gfx/world_text.h"

namespace sdl::world_drawing {

inline SDL_Color to_sdl(engine::Color c) {
  return {engine::to_byte(c.r), engine::to_byte(c.g), engine::to_byte(c.b), engine::to_byte(c.a)};
}

// Appends a quad (two triangles) to a vertex batch.
inline void push_quad(std::vector<SDL_Vertex>& v, std::vector<int>& idx, float x0, float y0,
                      float x1, float y1, SDL_Color c, SDL_FRect uv) {
  const int base = int(v.size());
  v.push_back({{x0, y0}, c, {uv.x, uv.y}});
  v.push_back({{x1, y0}, c, {uv.x + uv.w, uv.y}});
  v.push_back({{x1, y1}, c, {uv.x + uv.w, uv.y + uv.h}});
  v.push_back({{x0, y1}, c, {uv.x, uv.y + uv.h}});
  for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
}

// A float window coordinate as an int the way SDL's software renderer takes it (truncated),
// kept in a range where the conversion is defined.
inline int truncated(double v) {
  return int(std::clamp(v, -1.0e8, 1.0e8));
}

// Nearest whole pixel, halves up: moving a value by whole pixels moves the result as much.
inline double nearest(double v) {
  return std::floor(v + 0.5);
}

// Window pixels per atlas pixel: 1 (glyphs copied as rasterised) unless the atlas is smaller
// than the cell wants, as it is beyond the largest atlas size.
inline float glyph_scale(const GlyphAtlas& a, float cell_pixels) {
  const float s = cell_pixels * engine::WorldText::kDigitWidth / a.digit_advance();
  return s > 1.05f ? s : 1.0f;
}

}  // namespace sdl::world_drawing
