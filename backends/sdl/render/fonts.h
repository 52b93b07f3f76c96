// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "backends/sdl/render/font_lookup.h"
#include "backends/sdl/render/text_runs.h"
#include "backends/sdl/sdl_handles.h"

namespace sdl {

enum class Face { Regular, Bold, Icons };

// Opens the faces at the pixel sizes asked for, once each: the system's fonts (DejaVu Sans,
// Font Awesome) where fontconfig finds them, else the copies shipped in `folder` (assets/fonts:
// a run from the source tree, an installation without them).
class Fonts {
 public:
  explicit Fonts(std::filesystem::path folder,
                 std::shared_ptr<const FontLookup> system = FontLookup::system())
      : folder_(std::move(folder)), system_(std::move(system)) {}

  // nullptr (with one message on stderr) when the font file cannot be opened.
  TTF_Font* get(Face face, int pixel_size);

  // `utf8` cut where its font changes: the characters the face has are drawn with it, those it
  // lacks (a script such as Japanese) with the system font fontconfig finds with all of them.
  // One run in the face's own font when it has them all or no font has the rest.
  std::vector<TextRun> runs(Face face, int pixel_size, const std::string& utf8);

  // The font the characters the face lacks are drawn with; the face's own when it lacks none.
  TTF_Font* for_text(Face face, int pixel_size, const std::string& utf8);

  // The file a face is opened from.
  const FontFile& file(Face face);

  // Font Awesome keeps its icons in the private use area; text made only of such characters
  // and spaces is drawn with the icon font.
  static bool is_icon_text(const std::string& utf8);

 private:
  // The system font with all of `missing`, opened at the size; nullptr when there is none.
  TTF_Font* covering(Face face, int pixel_size, std::u32string missing);

  std::filesystem::path folder_;
  std::shared_ptr<const FontLookup> system_;
  std::map<Face, FontFile> files_;
  std::map<std::pair<Face, int>, FontPtr> open_;
  // The font found for each set of characters the faces lack, and those opened at a size.
  std::map<std::pair<Face, std::u32string>, std::optional<FontFile>> covering_;
  std::map<std::tuple<FontFile, int, bool>, FontPtr> open_covering_;  // bold or not
  bool warned_ = false;
};

}  // namespace sdl
