// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/render/font_lookup.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <string_view>

namespace sdl {
namespace {

struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternFree>;

// One of the match's family names is `family` (fontconfig lists a face's names in several
// languages and widths: "DejaVu Sans", "DejaVu Sans Condensed").
bool has_family(const FcPattern* match, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
  return false;
}

struct CharSetFree {
  void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
using CharSetPtr = std::unique_ptr<FcCharSet, CharSetFree>;
struct FontSetFree {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetFree>;

std::optional<FontFile> file_of(const FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  int index = 0;
  (void)FcPatternGetInteger(font, FC_INDEX, 0, &index);
  return FontFile{reinterpret_cast<const char*>(file), index};
}

bool has_int(const FcPattern* match, const char* property, int want) {
  int value = 0;
  return FcPatternGetInteger(match, property, 0, &value) == FcResultMatch && value == want;
}

}  // namespace

std::shared_ptr<const FontLookup> FontLookup::system() {
  // Loading the configuration reads every font cache: done once, kept for the process.
  static const std::shared_ptr<const FontLookup> loaded = [] {
    FcConfig* config = FcInitLoadConfigAndFonts();
    return config ? std::shared_ptr<const FontLookup>(new FontLookup(config)) : nullptr;
  }();
  return loaded;
}

std::shared_ptr<const FontLookup> FontLookup::from_file(const std::filesystem::path& conf) {
  FcConfig* config = FcConfigCreate();
  if (!config) return nullptr;
  const auto* file = reinterpret_cast<const FcChar8*>(conf.c_str());
  if (!FcConfigParseAndLoad(config, file, FcTrue) || !FcConfigBuildFonts(config)) {
    FcConfigDestroy(config);
    return nullptr;
  }
  return std::shared_ptr<const FontLookup>(new FontLookup(config));
}

FontLookup::~FontLookup() {
  FcConfigDestroy(config_);
}

std::optional<FontFile> FontLookup::find(const std::string& family, int weight) const {
  PatternPtr pattern(FcPatternCreate());
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern.get(), FC_WIDTH, FC_WIDTH_NORMAL);
  // Where a family comes both as TrueType and as OpenType (CFF), as Font Awesome does, the
  // TrueType file is the one the shipped copies are, and draws the same.
  FcPatternAddString(pattern.get(), FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
  FcConfigSubstitute(config_, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(config_, pattern.get(), &result));
  if (!match || result != FcResultMatch) return std::nullopt;
  // A face drawn bolder or slanted by the renderer would not be the face asked for.
  FcBool synthetic = FcFalse;
  if (FcPatternGetBool(match.get(), FC_EMBOLDEN, 0, &synthetic) == FcResultMatch && synthetic)
    return std::nullopt;
  if (!has_family(match.get(), family) || !has_int(match.get(), FC_WEIGHT, weight) ||
      !has_int(match.get(), FC_SLANT, FC_SLANT_ROMAN))
    return std::nullopt;
  return file_of(match.get());
}

std::optional<FontFile> FontLookup::covering(const std::string& family, int weight,
                                             const std::vector<char32_t>& code_points) const {
  PatternPtr pattern(FcPatternCreate());
  CharSetPtr wanted(FcCharSetCreate());
  if (!pattern || !wanted) return std::nullopt;
  for (const char32_t c : code_points) FcCharSetAddChar(wanted.get(), c);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
  FcConfigSubstitute(config_, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  // Sorted by closeness to the pattern, the wanted characters counting first; each font is
  // checked for all of them, as the closest may still lack some.
  FontSetPtr sorted(FcFontSort(config_, pattern.get(), FcFalse, nullptr, &result));
  if (!sorted) return std::nullopt;
  for (int i = 0; i < sorted->nfont; ++i) {
    const FcPattern* font = sorted->fonts[i];
    FcCharSet* has = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch) continue;
    if (FcCharSetSubtractCount(wanted.get(), has) != 0) continue;
    FcChar8* format = nullptr;
    // SDL_ttf (FreeType) reads TrueType and CFF faces; bitmap fonts would not scale.
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch) {
      const std::string_view f(reinterpret_cast<const char*>(format));
      if (f != "TrueType" && f != "CFF") continue;
    }
    return file_of(font);
  }
  return std::nullopt;
}

}  // namespace sdl
