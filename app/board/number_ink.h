// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/board/board_scan.h"
#include "engine/gfx/color.h"
#include "engine/gfx/texture.h"

namespace tessera {

// Relative luminance of a colour's sRGB channels (alpha ignored), 0 black to 1 white.
float relativeLuminance(engine::Color c);
// Contrast of two colours, from 1 (the same) to 21 (black on white).
float contrastRatio(engine::Color a, engine::Color b);

// The cell numbers' two inks: only black and white keep 4.5 : 1 or more against every grey,
// the one of them chosen for each cell.
inline const engine::Color kDarkDigits{0, 0, 0, 1};
inline const engine::Color kLightDigits{1, 1, 1, 1};
// Whether a cell showing `cell` takes the light digits: they stand out from it more.
bool lightDigitsOn(engine::Color cell);
// What a cell shows where its grey `cell` lies over the white card at opacity `alpha`.
engine::Color overCard(engine::Color cell, float alpha);

// The board's number texts split between dark digits and light ones, by what each cell shows
// under its number: its grey over the white card, as far as the grey picture has faded in, or
// the highlight of the selected colour, which is light. Both texts of a chunk keep every entry
// in its cell (a blank where the other text has the number), so they lay out alike.
class NumberInks {
 public:
  // `grey` is the grey picture, `width` cells a row; one of another size gives dark digits
  // everywhere.
  NumberInks(std::vector<TextChunk> chunks, int width, const engine::Texture& grey);

  std::size_t size() const { return chunks_.size(); }
  int firstRow(std::size_t chunk) const { return chunks_[chunk].firstRow; }
  // Whether some cell of the chunk takes light digits at some fade: only those need a light text.
  bool mayBeLight(std::size_t chunk) const { return chunks_[chunk].mayBeLight; }
  // Splits again for the grey picture's opacity `greyAlpha` and the selected colour `selected`
  // (-1 for none); returns whether either text of some chunk changed.
  bool update(float greyAlpha, int selected);
  const std::string& dark(std::size_t chunk) const { return chunks_[chunk].dark; }
  const std::string& light(std::size_t chunk) const { return chunks_[chunk].light; }

 private:
  struct Cell {
    float lightFrom;  // the grey's opacity from which the cell takes light digits; above 1: never
    int32_t number;   // -1 for a blank entry
  };
  struct Chunk {
    int firstRow = 0;
    std::string text;         // every entry
    std::vector<Cell> cells;  // in the order of the entries
    bool mayBeLight = false;
    std::string dark, light;
  };
  std::vector<Chunk> chunks_;
  std::vector<float> levels_;  // every cell's lightFrom, ascending, once each
  int level_ = -1, selected_ = -2;
};

}  // namespace tessera
