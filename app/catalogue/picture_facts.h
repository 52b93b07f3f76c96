// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/gfx/texture.h"

namespace tessera {

// What a picture cell of the list says about its picture, worked out once when the list or the
// row is set, never per frame.
struct PictureFacts {
  int width = 0;
  int height = 0;
  int colours = 0;   // the board's palette size; 0 when unknown
  int percent = -1;  // painted share of the numbered cells, 0..100; -1 when not started
  bool known() const { return width > 0 && height > 0; }
};

// "40 x 40 · 12 colours"; empty when the facts are unknown.
std::string factsCaption(const PictureFacts& facts);

// Width, height and palette size of a colour picture: the distinct colours, each channel
// rounded to tenths as the board rounds them, of the cells the board numbers.
PictureFacts factsOf(const engine::Texture& colour);

// The built-in index of a category, as written by tools/catalogue/picture_index: a line
// "{i} {width} {height} {colours}" per picture. Entry i holds picture i; a line that does not
// parse, or pictures the index lacks, stay unknown. `count` entries in all.
std::vector<PictureFacts> parseIndex(std::span<const uint8_t> text, std::size_t count);

// The index text of `facts`, as parseIndex reads it.
std::string indexText(std::span<const PictureFacts> facts);

}  // namespace tessera
