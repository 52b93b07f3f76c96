// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "backends/sdl/sdl_handles.h"
#include "engine/ui/text.h"
#include "engine/ui/text_fit.h"

namespace sdl {

// A piece of a text drawn with one font.
struct TextRun {
  TTF_Font* font = nullptr;
  std::string utf8;
};

// The bytes of the UTF-8 sequence `lead` begins.
std::size_t utf8_sequence_length(unsigned char lead);

// The runs laid out as the UI renderer draws them, lines at most `wrap` pixels wide. One run is
// SDL_ttf's own layout; several share each line's baseline, and their lines break after spaces
// and around the characters of scripts written without them (Chinese, Japanese).
engine::TextBlock measure_runs(const std::vector<TextRun>& runs, int wrap);

// The runs rasterised white on transparent, laid out as `measure_runs` measures them.
struct RunsRaster {
  SurfacePtr pixels;
  int glyphs_w = 0;  // the widest line's width (a wrapped single font's raster is the wrap's)
};
RunsRaster render_runs(const std::vector<TextRun>& runs, int wrap, engine::HAlign align);

}  // namespace sdl
