#include "backends/sdl/render/fonts.h"

#include <algorithm>
#include <cstdio>

namespace sdl {
namespace {

const char* file_of(Face f) {
  switch (f) {
    case Face::Bold:
      return "DejaVuSans-Bold.ttf";
    case Face::Icons:
      return "fontawesome-webfont.ttf";
    default:
      return "DejaVuSans.ttf";
  }
}

}  // namespace

TTF_Font* Fonts::get(Face face, int pixel_size) {
  pixel_size = std::clamp(pixel_size, 1, 1000);
  auto& slot = open_[{face, pixel_size}];
  if (!slot) {
    const auto path = folder_ / file_of(face);
    slot.reset(TTF_OpenFont(path.c_str(), pixel_size));
    if (!slot && !warned_) {
      std::fprintf(stderr, "tessera: cannot open font %s: %s\n", path.c_str(), TTF_GetError());
      warned_ = true;
    }
  }
  return slot.get();
}

bool Fonts::is_icon_text(const std::string& s) {
  bool any_icon = false;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == ' ') {
      ++i;
      continue;
    }
    // Font Awesome 4.7 lies in U+F000..U+F2FF: three-byte sequences EF 80..8B xx.
    if (c == 0xEF && i + 2 < s.size()) {
      const auto c1 = static_cast<unsigned char>(s[i + 1]);
      if (c1 >= 0x80 && c1 <= 0x8B) {
        any_icon = true;
        i += 3;
        continue;
      }
    }
    return false;
  }
  return any_icon;
}

}  // namespace sdl
