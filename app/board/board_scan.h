// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/board/board_colors.h"
#include "engine/gfx/texture.h"

namespace tessera {

// Cells per number-text chunk: one text object never holds more than this plus one row.
inline constexpr int kCellsPerTextChunk = 2500;
// Vertical nudge of a chunk's first line inside its row, in cells.
inline constexpr float kTextRowNudge = 0.285f;

// One number-text object: the rows from first_row up, one line per row, lowest row first.
struct TextChunk {
  int first_row = 0;
  std::string text;
};

// Everything the board builds from one pass over the colour image.
struct BoardScan {
  std::vector<engine::Color> palette;         // rounded colour of each palette number
  ColorTrack colorTrack;                      // rounded colour -> palette number
  std::vector<std::vector<int32_t>> mapping;  // cells of each colour still to paint, ascending
  std::vector<int32_t> colorCountList;        // cells of each colour, painted or not
  std::vector<TextChunk> chunks;
  int32_t totalPixels = 0;       // numbered cells
  int32_t totalColorPixels = 0;  // numbered cells already painted
};

// The text entry of one unpainted cell: one cell wide whatever the number of digits.
void appendNumberEntry(std::string& text, int32_t number);
inline constexpr const char* kBlankEntry = "      ";
// The end of the cell entry in `text` that starts at `at`: the characters up to one cell of
// advances, or to the line's end.
std::size_t entryEnd(std::string_view text, std::size_t at);

// Scans `original` row by row from the bottom. Clears every highlight cell; without saved
// progress (colorLayerLoaded false) makes each colour-layer cell white (unnumbered) or
// transparent (numbered). With saved progress a numbered cell whose rounded colour-layer colour
// equals its rounded picture colour counts as painted. The layers must have the picture's size.
BoardScan scanPicture(const engine::Texture& original, engine::Texture& colorLayer,
                      engine::Texture& highlight, bool colorLayerLoaded);

}  // namespace tessera
