// SPDX-License-Identifier: Apache-2.0
#include "app/board/board_scan.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>

#include "engine/gfx/world_text.h"

namespace tessera {

namespace {

// Writes a cell's entry (see appendNumberEntry) to `out`, which has room for 32 characters, and
// returns its length: one or two digits are padded with spaces to the width of three.
std::size_t writeNumberEntry(char* out, int32_t number) {
  const std::size_t pad = number < 10 ? 2 : number < 100 ? 1 : 0;
  std::memset(out, ' ', pad);
  char* end = std::to_chars(out + pad, out + 32 - pad, number).ptr;
  std::memset(end, ' ', pad);
  return static_cast<std::size_t>(end - out) + pad;
}

}  // namespace

void appendNumberEntry(std::string& text, int32_t number) {
  char entry[32];
  text.append(entry, writeNumberEntry(entry, number));
}

std::size_t entryEnd(std::string_view text, std::size_t at) {
  for (int halves = 0;
       at < text.size() && text[at] != '\n' && halves < engine::WorldText::kHalvesPerCell; ++at)
    halves += engine::WorldText::advance_halves(text[at]);
  return at;
}

namespace {

// The first alpha byte whose unrounded value byte / 255 is numbered: the per-cell test is then
// one byte comparison instead of a float division.
constexpr int kFirstNumberedAlphaByte = [] {
  int b = 0;
  while (b < 256 && static_cast<float>(b) / 255.0f < kNumberedAlpha) ++b;
  return b;
}();

// One channel byte's share of colorKey: its tenths times the channel's place value, so a
// pixel's key is four lookups and three additions.
struct KeyParts {
  std::array<uint16_t, 256> r, g, b, a;
};
const KeyParts kKeyParts = [] {
  KeyParts t{};
  for (int v = 0; v < 256; ++v) {
    const int tenth = tenthOfByte(static_cast<uint8_t>(v));
    const auto i = static_cast<std::size_t>(v);
    t.r[i] = static_cast<uint16_t>(colorKey(tenth, 0, 0, 0));
    t.g[i] = static_cast<uint16_t>(colorKey(0, tenth, 0, 0));
    t.b[i] = static_cast<uint16_t>(colorKey(0, 0, tenth, 0));
    t.a[i] = static_cast<uint16_t>(colorKey(0, 0, 0, tenth));
  }
  return t;
}();

inline int keyOf(const uint8_t* p, uint8_t alpha) {
  return kKeyParts.r[p[0]] + kKeyParts.g[p[1]] + kKeyParts.b[p[2]] + kKeyParts.a[alpha];
}

// A cell's text entry padded to a fixed width, so writing one is a single fixed-size copy;
// `size` says how much of it counts.
struct Entry {
  std::array<char, 8> chars{};
  std::size_t size = 0;
};
constexpr std::size_t kMaxEntryChars = sizeof(Entry::chars);

Entry makeEntry(int32_t number) {
  char entry[32];
  Entry e;
  e.size = std::min(writeNumberEntry(entry, number), kMaxEntryChars);
  std::memcpy(e.chars.data(), entry, e.size);
  return e;
}

Entry blankEntry() {
  Entry e;
  e.size = std::strlen(kBlankEntry);
  std::memcpy(e.chars.data(), kBlankEntry, e.size);
  return e;
}

// A pixel's bytes as one word (RGB24 reads as opaque), so telling a cell from the one before it
// is one comparison.
template <int kBpp>
inline uint32_t pixelWord(const uint8_t* p) {
  if constexpr (kBpp == 3) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | 0xFF000000u;
  } else {
    uint32_t word;  // fixed-size copy: one load, where a variable size would go byte by byte
    std::memcpy(&word, p, 4);
    return word;
  }
}

// The first pass over the cells: the palette and the counts in `scan`, each cell's entry code
// (0 blank, else its palette number + 1: a cell still to paint), the cells still to paint per
// colour, and without saved progress (kLoaded false, the layer already cleared) the layer's
// white cells. Made for each pixel size and kind of layer, so that the loop carries no tests of
// its own settings.
template <int kBpp, bool kLoaded>
void classifyCells(const engine::Texture& original, engine::Texture& colorLayer, BoardScan& scan,
                   int32_t* codes, std::vector<int32_t>& toPaint) {
  const int w = original.width();
  const int h = original.height();
  const int clearKey = colorKey(0, 0, 0, 0);
  int32_t* counts = scan.colorCountList.data();
  int32_t* todo = toPaint.data();
  int32_t painted = 0;
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = original.row(y);
    uint8_t* layer = colorLayer.row(y);
    int32_t* code = codes + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    // Pixel art repeats colours along a row, so cells go by runs of identical picture and
    // colour-layer bytes: one lookup and bulk writes per run.
    for (int x = 0; x < w;) {
      const uint8_t* p = src + x * kBpp;
      uint8_t* q = layer + x * 4;
      const uint32_t srcWord = pixelWord<kBpp>(p);
      const uint32_t layerWord = kLoaded ? pixelWord<4>(q) : 0;
      int end = x + 1;
      while (end < w && pixelWord<kBpp>(src + end * kBpp) == srcWord &&
             (!kLoaded || pixelWord<4>(layer + end * 4) == layerWord))
        ++end;
      const int run = end - x;
      const uint8_t alpha = kBpp == 4 ? p[3] : 255;
      int32_t number = -1;
      int32_t runCode = 0;
      if (alpha >= kFirstNumberedAlphaByte) {
        const int pKey = keyOf(p, alpha);
        number = scan.colorTrack.find(pKey);
        if (number < 0) {
          number = static_cast<int32_t>(scan.palette.size());
          scan.colorTrack.insert(pKey, number);
          scan.palette.push_back({tenthOfByte(p[0]) / 10.0f, tenthOfByte(p[1]) / 10.0f,
                                  tenthOfByte(p[2]) / 10.0f, tenthOfByte(alpha) / 10.0f});
          scan.colorCountList.push_back(0);
          toPaint.push_back(0);
          counts = scan.colorCountList.data();
          todo = toPaint.data();
        }
        counts[number] += run;
        if ((kLoaded ? keyOf(q, q[3]) : clearKey) == pKey) {
          painted += run;
        } else {
          todo[number] += run;
          runCode = number + 1;
        }
      }
      // Without saved progress the layer was cleared beforehand (numbered cells start
      // transparent): only unnumbered cells, which start white, are written. A lone cell is
      // common enough (many colours) that a call to fill it would cost more than it.
      if (run == 1)
        code[x] = runCode;
      else
        std::fill(code + x, code + end, runCode);
      if (!kLoaded && number < 0) std::memset(q, 0xFF, static_cast<std::size_t>(run) * 4);
      x = end;
    }
  }
  scan.totalColorPixels = painted;
}

}  // namespace

BoardScan scanPicture(const engine::Texture& original, engine::Texture& colorLayer,
                      engine::Texture& highlight, bool colorLayerLoaded) {
  BoardScan scan;
  const int w = original.width();
  const int h = original.height();
  const bool hasAlpha = original.format() == engine::PixelFormat::RGBA32;
  // The layers are made at the picture's size; anything else is a caller's mistake we refuse
  // to turn into reads or writes outside a layer.
  const bool layersFit = colorLayer.width() == w && colorLayer.height() == h &&
                         colorLayer.format() == engine::PixelFormat::RGBA32 &&
                         highlight.width() == w && highlight.height() == h &&
                         highlight.format() == engine::PixelFormat::RGBA32;
  if (w <= 0 || h <= 0 || !layersFit) return scan;

  std::memset(highlight.data(), 0, highlight.size_bytes());
  if (!colorLayerLoaded) std::memset(colorLayer.data(), 0, colorLayer.size_bytes());
  const std::size_t cellCount = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);

  // Counting first lets every colour's cell list be allocated once, at its size.
  const auto codes = std::make_unique_for_overwrite<int32_t[]>(cellCount);
  std::vector<int32_t> toPaint;  // cells still to paint, per palette number
  if (hasAlpha) {
    if (colorLayerLoaded)
      classifyCells<4, true>(original, colorLayer, scan, codes.get(), toPaint);
    else
      classifyCells<4, false>(original, colorLayer, scan, codes.get(), toPaint);
  } else {
    if (colorLayerLoaded)
      classifyCells<3, true>(original, colorLayer, scan, codes.get(), toPaint);
    else
      classifyCells<3, false>(original, colorLayer, scan, codes.get(), toPaint);
  }
  for (const int32_t count : scan.colorCountList) scan.totalPixels += count;

  // Second pass: the cell lists, in ascending cell order, and the number texts.
  std::vector<Entry> entries;  // by code: the blank first, then each palette number's
  entries.reserve(scan.palette.size() + 1);
  entries.push_back(blankEntry());
  for (std::size_t n = 0; n < scan.palette.size(); ++n)
    entries.push_back(makeEntry(static_cast<int32_t>(n)));
  scan.mapping.resize(scan.palette.size());
  std::vector<int32_t*> next(scan.palette.size() + 1, nullptr);  // by code, where its cell goes
  for (std::size_t n = 0; n < scan.palette.size(); ++n) {
    scan.mapping[n].resize(static_cast<std::size_t>(toPaint[n]));
    next[n + 1] = scan.mapping[n].data();
  }

  // Room for a chunk's cells at the widest entry plus its line breaks; a chunk holds at most
  // one row more than its share of cells.
  const std::size_t chunkChars =
      static_cast<std::size_t>(std::min(w * h, kCellsPerTextChunk + w)) * kMaxEntryChars + h;
  const std::size_t rowChars = static_cast<std::size_t>(w) * kMaxEntryChars + 1;
  std::string text;
  std::size_t used = 0;
  int64_t k = 0;
  for (int y = 0; y < h; ++y) {
    if (k / kCellsPerTextChunk == static_cast<int64_t>(scan.chunks.size())) {
      if (!scan.chunks.empty()) {
        text.resize(used);
        scan.chunks.back().text = std::move(text);
      }
      text.assign(chunkChars, '\0');
      used = 0;
      scan.chunks.push_back({y, {}});
    }
    if (text.size() < used + rowChars) text.resize(std::max(used + rowChars, text.size() * 2));
    char* out = text.data() + used;
    const int32_t rowStart = y * w;
    const int32_t* code = codes.get() + rowStart;
    for (int x = 0; x < w; ++x) {
      const int32_t c = code[x];
      const Entry& e = entries[static_cast<std::size_t>(c)];
      std::memcpy(out, e.chars.data(), kMaxEntryChars);  // fixed size: one store
      out += e.size;
      if (c != 0) *next[static_cast<std::size_t>(c)]++ = rowStart + x;
    }
    *out++ = '\n';
    used = static_cast<std::size_t>(out - text.data());
    k = static_cast<int64_t>(y) * w + w - 1;
  }
  text.resize(used);
  scan.chunks.back().text = std::move(text);
  return scan;
}

}  // namespace tessera
