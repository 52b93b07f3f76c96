// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/render/fonts.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>
#include <tuple>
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

// The choice is remembered per face, so fontconfig is asked once for each. The returned reference
// stays valid as other faces are added, since map entries do not move.
const FontFile& Fonts::file(Face face) {
  auto found = files_.find(face);
  if (found != files_.end()) return found->second;
  const Source source = source_of(face);
  std::optional<FontFile> system =
      system_ ? system_->find(source.family, source.weight) : std::nullopt;
  return files_[face] = system ? *system : FontFile{folder_ / source.shipped, 0};
}

TTF_Font* Fonts::get(Face face, int pixel_size) {
  // Clamped before it becomes part of the key, so sizes 0 and 1 share one open font.
  pixel_size = std::clamp(pixel_size, 1, 1000);
  auto& slot = open_[{face, pixel_size}];
  if (!slot) {
    const FontFile& f = file(face);
    slot.reset(TTF_OpenFontIndex(f.path.c_str(), pixel_size, f.index));
    // A system font that SDL_ttf cannot read gives way to the shipped copy.
    const auto shipped = folder_ / source_of(face).shipped;
    // The path test avoids a second try at the same file when the shipped copy was the choice
    // already. If both fail the slot stays empty, and the next call tries again without another
    // message.
    if (!slot && f.path != shipped) slot.reset(TTF_OpenFont(shipped.c_str(), pixel_size));
    if (!slot && !warned_) {
      std::fprintf(stderr, "tessera: cannot open font %s: %s\n", f.path.c_str(), TTF_GetError());
      warned_ = true;
    }
  }
  return slot.get();
}

namespace {

// The code point of one UTF-8 sequence; none for a malformed one.
std::optional<char32_t> code_point(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (bytes.size() == 1) return lead < 0x80 ? std::optional<char32_t>(lead) : std::nullopt;
  // Masks for the lead byte's payload bits, indexed by sequence length, so `bytes` must hold one
  // to four bytes. E3 81 82 gives 3, then 0xC1, then 0x3042.
  const unsigned char lead_bits[] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t c = lead & lead_bits[bytes.size()];
  for (const char b : bytes.substr(1)) {
    if ((static_cast<unsigned char>(b) & 0xC0) != 0x80) return std::nullopt;
    c = c << 6 | (static_cast<unsigned char>(b) & 0x3F);
  }
  return c;
}

}  // namespace

TTF_Font* Fonts::covering(Face face, int pixel_size, std::u32string missing) {
  // Sorted so that the same characters met in another order find the same cache entry.
  std::sort(missing.begin(), missing.end());
  // The entry is made before the search and stays empty when no font is found, so a failed search
  // is not repeated either.
  auto [found, added] = covering_.try_emplace({face, missing});
  if (added && system_) {
    const Source source = source_of(face);
    found->second = system_->covering(source.family, source.weight,
                                      std::vector<char32_t>(missing.begin(), missing.end()));
  }
  if (!found->second) return nullptr;
  pixel_size = std::clamp(pixel_size, 1, 1000);
  const bool bold = face == Face::Bold;
  // Boldness is part of the key because emboldening changes the open font itself: regular and bold
  // text may resolve to the same file and size but must not share it.
  auto& slot = open_covering_[{*found->second, pixel_size, bold}];
  if (!slot) {
    slot.reset(TTF_OpenFontIndex(found->second->path.c_str(), pixel_size, found->second->index));
    // A font with no bold face of its own is emboldened, so that it keeps the weight of the
    // bold text around it.
    const char* style = slot ? TTF_FontFaceStyleName(slot.get()) : nullptr;
    if (slot && bold && (!style || std::string_view(style).find("Bold") == std::string::npos))
      TTF_SetFontStyle(slot.get(), TTF_STYLE_BOLD);
  }
  return slot.get();
}

std::vector<TextRun> Fonts::runs(Face face, int pixel_size, const std::string& utf8) {
  TTF_Font* own = get(face, pixel_size);
  // Icons never fall back to another font. When the face could not be opened, the single run
  // carries a null font, which callers must expect.
  if (!own || face == Face::Icons) return {{own, utf8}};
  // Each character with whether the face has it.
  std::vector<std::pair<std::string_view, bool>> chars;
  std::u32string missing;
  for (std::size_t i = 0; i < utf8.size();) {
    // A sequence cut short by the end of the string is limited to the bytes that remain.
    const std::size_t n = std::min(utf8_sequence_length(utf8[i]), utf8.size() - i);
    const std::string_view bytes(utf8.data() + i, n);
    const std::optional<char32_t> c = code_point(bytes);
    // Line breaks and tabs are laid out, not drawn: no font needs to have them.
    const bool has = !c || *c < 0x20 || TTF_GlyphIsProvided32(own, Uint32(*c));
    // A malformed sequence counts as present, so it stays in the face's own font and `c` is never
    // read empty here. Each lacking character is listed once.
    if (!has && missing.find(*c) == std::u32string::npos) missing.push_back(*c);
    chars.emplace_back(bytes, has);
    i += n;
  }
  TTF_Font* other = missing.empty() ? nullptr : covering(face, pixel_size, missing);
  if (!other) return {{own, utf8}};
  std::vector<TextRun> out;
  for (const auto& [bytes, has] : chars) {
    TTF_Font* font = has ? own : other;
    // A new run starts only where the font changes: if the face lacks just the middle character of
    // three, the result is own, other, own. Joined in order, the runs give back the whole text.
    if (out.empty() || out.back().font != font) out.push_back({font, {}});
    out.back().utf8 += bytes;
  }
  return out;
}

TTF_Font* Fonts::for_text(Face face, int pixel_size, const std::string& utf8) {
  TTF_Font* own = get(face, pixel_size);
  // Runs use at most one font besides the face's own, so the first that differs is the answer.
  for (const TextRun& run : runs(face, pixel_size, utf8))
    if (run.font != own) return run.font;
  return own;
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
      // U+F000 is EF 80 80 and U+F2FF is EF 8B BF, so the second byte alone settles the range.
      if (c1 >= 0x80 && c1 <= 0x8B) {
        any_icon = true;
        i += 3;
        continue;
      }
    }
    return false;
  }
  // Empty text and text of spaces alone hold no icon and give false.
  return any_icon;
}

}  // namespace sdl
