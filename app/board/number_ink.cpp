#include "app/board/number_ink.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "app/board/board_scan.h"
#include "engine/gfx/world_text.h"

namespace tessera {

namespace {

float linear(float channel) {
  const float c = std::clamp(channel, 0.0f, 1.0f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float relativeLuminance(engine::Color c) {
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float contrastRatio(engine::Color a, engine::Color b) {
  const float la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

bool lightDigitsOn(engine::Color cell) {
  return contrastRatio(kLightDigits, cell) > contrastRatio(kDarkDigits, cell);
}

std::string takeLightEntries(std::string& text, int firstRow, int width,
                             const engine::Texture& grey) {
  std::string light, dark;
  if (grey.width() != width || width <= 0) return light;
  bool any = false;
  light.reserve(text.size());
  dark.reserve(text.size());
  int y = firstRow, x = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '\n') {
      light += '\n';
      dark += '\n';
      ++at, ++y, x = 0;
      continue;
    }
    // One cell's entry: the characters up to a cell's width of advances.
    const std::size_t begin = at;
    bool digits = false;
    for (int halves = 0;
         at < text.size() && text[at] != '\n' && halves < engine::WorldText::kHalvesPerCell; ++at) {
      halves += engine::WorldText::advance_halves(text[at]);
      digits = digits || text[at] != ' ';
    }
    const std::string_view entry(text.data() + begin, at - begin);
    if (digits && y < grey.height() && x < width && lightDigitsOn(grey.get_pixel(x, y))) {
      light.append(entry);
      dark.append(kBlankEntry);
      any = true;
    } else {
      light.append(kBlankEntry);
      dark.append(entry);
    }
    ++x;
  }
  if (!any) return {};
  text = std::move(dark);
  return light;
}

}  // namespace tessera
