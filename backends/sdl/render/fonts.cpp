// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/render/fonts.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace sdl {
namespace {

struct Source {
  const char* family;  // as fontconfig names it
  int weight;
  const char* shipped;  // the copy in assets/fonts
};

Source source_of(Face f) {
  switch (f) {
    case Face::Bold:
      return {"DejaVu Sans", FontLookup::kBold, "DejaVuSans-Bold.ttf"};
    case Face::Icons:
      return {"FontAwesome", FontLookup::kRegular, "fontawesome-webfont.ttf"};
    default:
      return {"DejaVu Sans", FontLookup::kRegular, "DejaVuSans.ttf"};
  }
}

}  // namespace

const FontFile& Fonts::file(Face face) {
  auto found = files_.find(face);
  if (found != files_.end()) return found->second;
  const Source source = source_of(face);
  std::optional<FontFile> system =
      system_ ? system_->find(source.family, source.weight) : std::nullopt;
  return files_[face] = system ? *system : FontFile{folder_ / source.shipped, 0};
}

TTF_Font* Fonts::get(Face face, int pixel_size) {
  pixel_size = std::clamp(pixel_size, 1, 1000);
  auto& slot = open_[{face, pixel_size}];
  if (!slot) {
    const FontFile& f = file(face);
    slot.reset(TTF_OpenFontIndex(f.path.c_str(), pixel_size, f.index));
    // A system font that SDL_ttf cannot read gives way to the shipped copy.
    const auto shipped = folder_ / source_of(face).shipped;
    if (!slot && f.path != shipped) slot.reset(TTF_OpenFont(shipped.c_str(), pixel_size));
    if (!slot && !warned_) {
      std::fprintf(stderr, "tessera: cannot open font %s: %s\n", f.path.c_str(), TTF_GetError());
      warned_ = true;
    }
  }
  return slot.get();
}

TTF_Font* Fonts::for_text(Face face, int pixel_size, const std::string& utf8) {
  TTF_Font* own = get(face, pixel_size);
  if (!own || face == Face::Icons) return own;
  std::u32string missing;
  bool plain = true;  // ASCII only: every face has it
  for (const char ch : utf8) plain = plain && static_cast<unsigned char>(ch) < 0x80;
  if (plain) return own;
  using Ucs4 = std::unique_ptr<Uint32, decltype(&SDL_free)>;
  // UTF-32 in the machine's order, ended by a zero (the text's own ending, converted too).
  const Ucs4 ucs4(reinterpret_cast<Uint32*>(
                      SDL_iconv_string(SDL_BYTEORDER == SDL_LIL_ENDIAN ? "UTF-32LE" : "UTF-32BE",
                                       "UTF-8", utf8.c_str(), utf8.size() + 1)),
                  &SDL_free);
  if (!ucs4) return own;
  for (const Uint32* c = ucs4.get(); *c; ++c)
    if (!TTF_GlyphIsProvided32(own, *c) && missing.find(char32_t(*c)) == std::u32string::npos)
      missing.push_back(char32_t(*c));
  if (missing.empty()) return own;
  std::sort(missing.begin(), missing.end());
  auto [found, added] = covering_.try_emplace({face, missing});
  if (added && system_) {
    const Source source = source_of(face);
    found->second = system_->covering(source.family, source.weight,
                                      std::vector<char32_t>(missing.begin(), missing.end()));
  }
  if (!found->second) return own;
  auto& slot = open_covering_[{*found->second, std::clamp(pixel_size, 1, 1000)}];
  if (!slot)
    slot.reset(TTF_OpenFontIndex(found->second->path.c_str(), std::clamp(pixel_size, 1, 1000),
                                 found->second->index));
  return slot ? slot.get() : own;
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
