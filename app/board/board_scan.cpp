#include "app/board/board_scan.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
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

// A pixel's four bytes as one word (RGB24 reads as opaque): a run of identical cells is found
// with one comparison per cell.
inline uint32_t pixelWord(const uint8_t* p, bool hasAlpha) {
  if (!hasAlpha) return p[0] | (p[1] << 8) | (p[2] << 16) | 0xFF000000u;
  uint32_t word;  // fixed-size copy: one load, where a variable size would go byte by byte
  std::memcpy(&word, p, 4);
  return word;
}

// What a cell's bytes decide: its palette number (-1 unnumbered) and whether the colour layer
// already holds its colour.
struct CellClass {
  int32_t number = -1;
  bool painted = false;
};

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
  // Without saved progress every numbered cell starts transparent; unnumbered ones are made
  // white below.
  if (!colorLayerLoaded) std::memset(colorLayer.data(), 0, colorLayer.size_bytes());
  const int clearKey = colorKey(0, 0, 0, 0);

  // Classifies a cell from its picture bytes and colour-layer bytes; adds new palette colours.
  std::vector<Entry> entries;  // text entry of each palette number
  auto classify = [&](const uint8_t* src, const uint8_t* layer) {
    CellClass c;
    const uint8_t alpha = hasAlpha ? src[3] : 255;
    if (alpha < kFirstNumberedAlphaByte) return c;
    const int pKey = keyOf(src, alpha);
    const int qKey = colorLayerLoaded ? keyOf(layer, layer[3]) : clearKey;
    c.number = scan.colorTrack.find(pKey);
    if (c.number < 0) {
      c.number = static_cast<int32_t>(scan.palette.size());
      scan.colorTrack.insert(pKey, c.number);
      scan.palette.push_back({tenthOfByte(src[0]) / 10.0f, tenthOfByte(src[1]) / 10.0f,
                              tenthOfByte(src[2]) / 10.0f, tenthOfByte(alpha) / 10.0f});
      scan.mapping.emplace_back();
      scan.colorCountList.push_back(0);
      entries.push_back(makeEntry(c.number));
    }
    c.painted = qKey == pKey;
    return c;
  };

  const Entry blank = blankEntry();
  // Room for a chunk's cells at the widest entry plus its line breaks; a chunk holds at most
  // one row more than its share of cells.
  const std::size_t chunkChars =
      static_cast<std::size_t>(std::min(w * h, kCellsPerTextChunk + w)) * kMaxEntryChars + h;
  const std::size_t rowChars = static_cast<std::size_t>(w) * kMaxEntryChars + 1;
  std::string text(chunkChars, '\0');
  std::size_t used = 0;

  int64_t k = 0;
  for (int y = 0; y < h; ++y) {
    if (k / kCellsPerTextChunk == static_cast<int64_t>(scan.chunks.size())) {
      if (!scan.chunks.empty()) {
        text.resize(used);
        scan.chunks.back().text = std::move(text);
        text.assign(chunkChars, '\0');
        used = 0;
      }
      scan.chunks.push_back({y, {}});
    }
    if (text.size() < used + rowChars) text.resize(std::max(used + rowChars, text.size() * 2));
    char* out = text.data() + used;
    auto put = [&out](const Entry& e, int cells) {
      for (int i = 0; i < cells; ++i) {
        std::memcpy(out, e.chars.data(), kMaxEntryChars);
        out += e.size;
      }
    };

    const uint8_t* src = original.row(y);
    uint8_t* layer = colorLayer.row(y);
    const int32_t rowStart = y * w;
    // Pixel art repeats colours along a row, so cells go by runs of identical picture and
    // colour-layer bytes: one class, one lookup and bulk appends per run.
    for (int x = 0; x < w;) {
      const uint32_t srcWord = pixelWord(src + x * bpp, hasAlpha);
      const uint32_t layerWord = colorLayerLoaded ? pixelWord(layer + x * 4, true) : 0;
      int end = x + 1;
      while (end < w && pixelWord(src + end * bpp, hasAlpha) == srcWord &&
             (!colorLayerLoaded || pixelWord(layer + end * 4, true) == layerWord))
        ++end;
      const int run = end - x;
      const CellClass c = classify(src + x * bpp, layer + x * 4);
      if (c.number < 0) {
        put(blank, run);
        if (!colorLayerLoaded) std::memset(layer + x * 4, 255, static_cast<std::size_t>(run) * 4);
      } else {
        const auto n = static_cast<std::size_t>(c.number);
        scan.totalPixels += run;
        scan.colorCountList[n] += run;
        if (c.painted) {
          scan.totalColorPixels += run;
          put(blank, run);
        } else {
          std::vector<int32_t>& cells = scan.mapping[n];
          for (int i = x; i < end; ++i) cells.push_back(rowStart + i);
          put(entries[n], run);
        }
      }
      x = end;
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
