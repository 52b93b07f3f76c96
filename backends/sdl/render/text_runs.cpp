// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/render/text_runs.h"

#include <algorithm>
#include <cstddef>

#include "backends/sdl/render/text_measure.h"

namespace sdl {
namespace {

// One character of a run: its bytes and the font it is drawn with.
struct Char {
  TTF_Font* font;
  std::string bytes;
  bool space() const { return bytes == " " || bytes == "\t"; }
  // U+3000..U+9FFF (CJK punctuation, kana, ideographs): three bytes led by 0xE3..0xE9.
  bool breaks_alone() const {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    return bytes.size() == 3 && lead >= 0xE3 && lead <= 0xE9;
  }
};

std::vector<Char> chars_of(const std::vector<TextRun>& runs) {
  std::vector<Char> out;
  for (const TextRun& run : runs)
    for (std::size_t i = 0; i < run.utf8.size();) {
      const std::size_t n = std::min(utf8_sequence_length(run.utf8[i]), run.utf8.size() - i);
      out.push_back({run.font, run.utf8.substr(i, n)});
      i += n;
    }
  return out;
}

// The characters [begin, end) regrouped into runs of one font.
std::vector<TextRun> regrouped(const std::vector<Char>& chars, std::size_t begin, std::size_t end) {
  std::vector<TextRun> out;
  for (std::size_t i = begin; i < end; ++i) {
    if (out.empty() || out.back().font != chars[i].font) out.push_back({chars[i].font, {}});
    out.back().utf8 += chars[i].bytes;
  }
  return out;
}

int width_of(const std::vector<TextRun>& runs) {
  int sum = 0;
  for (const TextRun& run : runs) {
    int w = 0, h = 0;
    if (run.font && !run.utf8.empty() && TTF_SizeUTF8(run.font, run.utf8.c_str(), &w, &h) == 0)
      sum += w;
  }
  return sum;
}

// Characters [begin, end) less the spaces that end them.
std::size_t trimmed_end(const std::vector<Char>& chars, std::size_t begin, std::size_t end) {
  while (end > begin && chars[end - 1].space()) --end;
  return end;
}

struct Line {
  std::vector<TextRun> runs;
  int width = 0;
};

struct Layout {
  std::vector<Line> lines;
  int widest_piece = 0;
};

// Whether a line may end before character `i` (after a space, around a character that breaks
// alone).
bool break_before(const std::vector<Char>& chars, std::size_t i) {
  if (i == 0 || i >= chars.size()) return i >= chars.size();
  return chars[i - 1].space() || chars[i - 1].breaks_alone() || chars[i].breaks_alone();
}

Layout lay_out(const std::vector<TextRun>& runs, int wrap) {
  const std::vector<Char> chars = chars_of(runs);
  Layout out;
  const auto width = [&](std::size_t b, std::size_t e) {
    return width_of(regrouped(chars, b, trimmed_end(chars, b, e)));
  };
  // The pieces that cannot be broken.
  for (std::size_t b = 0, i = 1; i <= chars.size(); ++i)
    if (break_before(chars, i) || (i < chars.size() && chars[i].bytes == "\n") ||
        chars[i - 1].bytes == "\n") {
      out.widest_piece = std::max(out.widest_piece, chars[b].bytes == "\n" ? 0 : width(b, i));
      b = i;
    }
  // Lines filled greedily up to the wrap, a piece wider than it on a line of its own, and a
  // new line after each newline.
  for (std::size_t start = 0; start < chars.size();) {
    std::size_t limit = start;
    while (limit < chars.size() && chars[limit].bytes != "\n") ++limit;
    std::size_t end = start;
    for (std::size_t i = start + 1; i <= limit; ++i) {
      if (i < limit && !break_before(chars, i)) continue;
      if (end != start && width(start, i) > wrap) break;
      end = i;
    }
    const std::size_t shown = trimmed_end(chars, start, end);
    out.lines.push_back({regrouped(chars, start, shown), width(start, shown)});
    start = end == limit ? limit + 1 : end;
  }
  return out;
}

struct LineMetrics {
  int ascent = 0, height = 0, skip = 0;
};

LineMetrics metrics_of(const std::vector<TextRun>& runs) {
  LineMetrics m;
  int descent = 0;
  for (const TextRun& run : runs) {
    if (!run.font) continue;
    m.ascent = std::max(m.ascent, TTF_FontAscent(run.font));
    descent = std::min(descent, TTF_FontDescent(run.font));
    m.skip = std::max(m.skip, TTF_FontLineSkip(run.font));
  }
  m.height = m.ascent - descent;
  m.skip = std::max(m.skip, m.height);
  return m;
}

bool single(const std::vector<TextRun>& runs) {
  return runs.size() == 1;
}

}  // namespace

std::size_t utf8_sequence_length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

engine::TextBlock measure_runs(const std::vector<TextRun>& runs, int wrap) {
  if (runs.empty()) return {};
  if (single(runs)) return measure_text(runs[0].font, runs[0].utf8, wrap);
  const Layout layout = lay_out(runs, wrap);
  const LineMetrics m = metrics_of(runs);
  int widest = 0;
  for (const Line& line : layout.lines) widest = std::max(widest, line.width);
  const int lines = int(layout.lines.size());
  return {widest, lines == 0 ? 0 : (lines - 1) * m.skip + m.height, layout.widest_piece};
}

RunsRaster render_runs(const std::vector<TextRun>& runs, int wrap, engine::HAlign align) {
  RunsRaster out;
  if (runs.empty() || !runs[0].font) return out;
  const SDL_Color white{255, 255, 255, 255};
  if (single(runs)) {
    TTF_Font* font = runs[0].font;
    const std::string& text = runs[0].utf8;
    TTF_SetFontWrappedAlign(font, align == engine::HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == engine::HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_CENTER);
    out.pixels.reset(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, Uint32(wrap)));
    if (!out.pixels) return out;
    // A wrapped rasterisation is as wide as the wrap; one line is as wide as its glyphs.
    int line_w = 0, line_h = 0;
    const bool one_line = text.find('\n') == std::string::npos &&
                          TTF_SizeUTF8(font, text.c_str(), &line_w, &line_h) == 0 && line_w <= wrap;
    out.glyphs_w = one_line ? line_w : out.pixels->w;
    return out;
  }
  const Layout layout = lay_out(runs, wrap);
  const LineMetrics m = metrics_of(runs);
  for (const Line& line : layout.lines) out.glyphs_w = std::max(out.glyphs_w, line.width);
  const int h = int(layout.lines.size() - 1) * m.skip + m.height;
  out.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, out.glyphs_w), h, 32,
                                                  SDL_PIXELFORMAT_ARGB8888));
  if (!out.pixels) return out;
  SDL_FillRect(out.pixels.get(), nullptr, SDL_MapRGBA(out.pixels->format, 255, 255, 255, 0));
  int y = 0;
  for (const Line& line : layout.lines) {
    int x = align == engine::HAlign::Left    ? 0
            : align == engine::HAlign::Right ? out.glyphs_w - line.width
                                             : (out.glyphs_w - line.width) / 2;
    for (const TextRun& run : line.runs) {
      SurfacePtr piece(TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), white));
      if (!piece) continue;
      // Copied as they are: the pieces lie side by side, and blending onto the transparent
      // raster would darken their edges.
      SDL_SetSurfaceBlendMode(piece.get(), SDL_BLENDMODE_NONE);
      SDL_Rect at{x, y + m.ascent - TTF_FontAscent(run.font), piece->w, piece->h};
      SDL_BlitSurface(piece.get(), nullptr, out.pixels.get(), &at);
      x += width_of({run});
    }
    y += m.skip;
  }
  return out;
}

}  // namespace sdl
