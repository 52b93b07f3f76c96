#include "app/board/board_scan.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <string_view>

namespace tessera {

void appendNumberEntry(std::string& text, int32_t number) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  const std::string_view d(digits, static_cast<std::size_t>(end - digits));
  if (number < 10) {
    text.append("  ").append(d).append("  ");
  } else if (number < 100) {
    text.append(" ").append(d).append(" ");
  } else {
    text.append(d);
  }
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
  std::string s;
  appendNumberEntry(s, number);
  Entry e;
  e.size = std::min(s.size(), kMaxEntryChars);
  std::memcpy(e.chars.data(), s.data(), e.size);
  return e;
}

Entry blankEntry() {
  Entry e;
  e.size = std::strlen(kBlankEntry);
  std::memcpy(e.chars.data(), kBlankEntry, e.size);
  return e;
}

// A pixel's four bytes as one word (RGB24 reads as opaque), so telling a cell from the one
// before it is one comparison.
inline uint32_t pixelWord(const uint8_t* p, bool hasAlpha) {
  if (!hasAlpha) return p[0] | (p[1] << 8) | (p[2] << 16) | 0xFF000000u;
  uint32_t word;  // fixed-size copy: one load, where a variable size would go byte by byte
  std::memcpy(&word, p, 4);
  return word;
}

}  // namespace

BoardScan scanPicture(const engine::Texture& original, engine::Texture& colorLayer,
                      engine::Texture& highlight, bool colorLayerLoaded) {
  BoardScan scan;
  const int w = original.width();
  const int h = original.height();
  const int bpp = original.bytes_per_pixel();
  const bool hasAlpha = original.format() == engine::PixelFormat::RGBA32;
  // The layers are made at the picture's size; anything else is a caller's mistake we refuse
  // to turn into reads or writes outside a layer.
  const bool layersFit = colorLayer.width() == w && colorLayer.height() == h &&
                         colorLayer.format() == engine::PixelFormat::RGBA32 &&
                         highlight.width() == w && highlight.height() == h &&
                         highlight.format() == engine::PixelFormat::RGBA32;
  if (w <= 0 || h <= 0 || !layersFit) return scan;

  std::memset(highlight.data(), 0, highlight.size_bytes());
  const int clearKey = colorKey(0, 0, 0, 0);
  const std::size_t cellCount = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);

  // First pass: each cell's entry code (0 blank, else its palette number + 1: a cell still to
  // paint), the counts, the palette, and the fresh colour layer. Counting first lets every
  // colour's cell list be allocated once, at its size.
  const auto codes = std::make_unique_for_overwrite<int32_t[]>(cellCount);
  std::vector<int32_t> toPaint;  // cells still to paint, per palette number
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = original.row(y);
    uint8_t* layer = colorLayer.row(y);
    int32_t* code = codes.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    // Pixel art repeats colours along a row, so cells go by runs of identical picture and
    // colour-layer bytes: one lookup and bulk writes per run.
    for (int x = 0; x < w;) {
      const uint8_t* p = src + x * bpp;
      uint8_t* q = layer + x * 4;
      const uint32_t srcWord = pixelWord(p, hasAlpha);
      const uint32_t layerWord = colorLayerLoaded ? pixelWord(q, true) : 0;
      int end = x + 1;
      while (end < w && pixelWord(src + end * bpp, hasAlpha) == srcWord &&
             (!colorLayerLoaded || pixelWord(layer + end * 4, true) == layerWord))
        ++end;
      const int run = end - x;
      const uint8_t alpha = hasAlpha ? p[3] : 255;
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
        }
        const auto n = static_cast<std::size_t>(number);
        scan.colorCountList[n] += run;
        if ((colorLayerLoaded ? keyOf(q, q[3]) : clearKey) == pKey) {
          scan.totalColorPixels += run;
        } else {
          toPaint[n] += run;
          runCode = number + 1;
        }
      }
      // Without saved progress, numbered cells start transparent and the others white. A lone
      // cell is common enough (many colours) that a call to fill it would cost more than it.
      const int fresh = number < 0 ? 0xFF : 0;
      if (run == 1) {
        code[x] = runCode;
        if (!colorLayerLoaded) std::memset(q, fresh, 4);
      } else {
        std::fill(code + x, code + end, runCode);
        if (!colorLayerLoaded) std::memset(q, fresh, static_cast<std::size_t>(run) * 4);
      }
      x = end;
    }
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
