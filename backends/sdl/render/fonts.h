#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "backends/sdl/sdl_handles.h"

namespace sdl {

enum class Face { Regular, Bold, Icons };

// Opens the shipped fonts from assets/fonts at the pixel sizes asked for, once each.
class Fonts {
 public:
  explicit Fonts(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // nullptr (with one message on stderr) when the font file cannot be opened.
  TTF_Font* get(Face face, int pixel_size);

  // Font Awesome keeps its icons in the private use area; text made only of such characters
  // and spaces is drawn with the icon font.
  static bool is_icon_text(const std::string& utf8);

 private:
  std::filesystem::path folder_;
  std::map<std::pair<Face, int>, FontPtr> open_;
  bool warned_ = false;
};

}  // namespace sdl
