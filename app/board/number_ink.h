#pragma once

#include <string>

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

// Moves the entries of `text` (a number-text chunk whose line 0 is picture row `firstRow`)
// whose cells are dark in `grey` to the returned text, leaving a blank entry in their place;
// the returned text has a blank entry everywhere else, so both lay out alike. Empty when no
// cell is dark, or when `grey` is not the picture's size (`width` cells a row).
std::string takeLightEntries(std::string& text, int firstRow, int width,
                             const engine::Texture& grey);

}  // namespace tessera
