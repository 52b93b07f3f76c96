#include "app/board/board_scan.h"

#include <algorithm>
#include <charconv>
#include <cstring>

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

struct Tenths {
  int r, g, b, a;
};

// Tenths of a pixel of either format; RGB24 reads as opaque.
inline Tenths tenthsAt(const uint8_t* p, bool hasAlpha) {
  return {tenthOfByte(p[0]), tenthOfByte(p[1]), tenthOfByte(p[2]),
          hasAlpha ? tenthOfByte(p[3]) : 10};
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

  std::string text;
  text.reserve(static_cast<std::size_t>(std::min(w * h, kCellsPerTextChunk + w)) * 6 + h);
  int64_t k = 0;
  for (int y = 0; y < h; ++y) {
    if (k / kCellsPerTextChunk == static_cast<int64_t>(scan.chunks.size())) {
      if (!scan.chunks.empty()) scan.chunks.back().text = std::move(text);
      scan.chunks.push_back({y, {}});
      text.clear();
    }
    const uint8_t* src = original.row(y);
    uint8_t* layer = colorLayer.row(y);
    for (int x = 0; x < w; ++x, src += bpp, layer += 4) {
      const uint8_t alphaByte = hasAlpha ? src[3] : 255;
      if (static_cast<float>(alphaByte) / 255.0f < kNumberedAlpha) {
        text.append(kBlankEntry);
        if (!colorLayerLoaded) std::memset(layer, 255, 4);
        continue;
      }
      const Tenths p = tenthsAt(src, hasAlpha);
      const int pKey = colorKey(p.r, p.g, p.b, p.a);
      int qKey = -1;
      if (colorLayerLoaded) {
        const Tenths q = tenthsAt(layer, true);
        qKey = colorKey(q.r, q.g, q.b, q.a);
      } else {
        std::memset(layer, 0, 4);
        qKey = colorKey(0, 0, 0, 0);
      }
      int32_t n = scan.colorTrack.find(pKey);
      if (n < 0) {
        n = static_cast<int32_t>(scan.palette.size());
        scan.colorTrack.insert(pKey, n);
        scan.palette.push_back({p.r / 10.0f, p.g / 10.0f, p.b / 10.0f, p.a / 10.0f});
        scan.mapping.emplace_back();
        scan.colorCountList.push_back(0);
      }
      ++scan.totalPixels;
      ++scan.colorCountList[n];
      if (qKey == pKey) {
        ++scan.totalColorPixels;
        text.append(kBlankEntry);
      } else {
        scan.mapping[n].push_back(x + y * w);
        appendNumberEntry(text, n);
      }
    }
    k = static_cast<int64_t>(y) * w + w - 1;
    text.push_back('\n');
  }
  scan.chunks.back().text = std::move(text);
  return scan;
}

}  // namespace tessera
