// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/render/text_measure.h"

#include <algorithm>

namespace sdl {
namespace {

int width_of(TTF_Font* font, const std::string& piece) {
  int w = 0, h = 0;
  return piece.empty() || TTF_SizeUTF8(font, piece.c_str(), &w, &h) != 0 ? 0 : w;
}

// U+3000..U+9FFF (CJK punctuation, kana, ideographs) are three-byte sequences led by
// 0xE3..0xE9: each such character may end a line.
bool breaks_alone(unsigned char lead) {
  return lead >= 0xE3 && lead <= 0xE9;
}

int widest_piece(TTF_Font* font, const std::string& s) {
  int widest = 0;
  std::string piece;
  const auto close = [&] {
    widest = std::max(widest, width_of(font, piece));
    piece.clear();
  };
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || c == '\n' || c == '\t') {
      close();
      ++i;
    } else if (breaks_alone(c) && i + 2 < s.size()) {
      close();
      piece = s.substr(i, 3);
      close();
      i += 3;
    } else {
      piece += s[i++];
    }
  }
  close();
  return widest;
}

}  // namespace

engine::TextBlock measure_text(TTF_Font* font, const std::string& utf8, int wrap) {
  if (!font || utf8.empty()) return {};
  int w = 0, h = 0;
  const bool one_line = utf8.find('\n') == std::string::npos;
  if (one_line && TTF_SizeUTF8(font, utf8.c_str(), &w, &h) == 0 && w <= wrap) return {w, h, w};
  const int widest = widest_piece(font, utf8);
  // The lines as SDL_ttf breaks them: the wrapped rasterisation's size (only for a text
  // that does not fit on one line).
  SurfacePtr lines(TTF_RenderUTF8_Solid_Wrapped(font, utf8.c_str(), {255, 255, 255, 255},
                                                Uint32(std::max(1, wrap))));
  if (!lines) return {w, h, widest};
  return {lines->w, lines->h, widest};
}

}  // namespace sdl
