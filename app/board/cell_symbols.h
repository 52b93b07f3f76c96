// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <string>

namespace tessera {

// The "Symbols" setting: palette number n wears mark n (engine/gfx/marks.h) beside its digits,
// on its cells and on its button. Only numbers of one or two digits have room for one in a
// cell, and only as many as there are marks get one (all of a catalogue picture's): the numbers
// past them are shown as they are, so that no two colours ever share a mark.
bool hasSymbol(int32_t number);

// `text` (number entries, as the board's scan writes them) with each entry of a number that has
// a symbol written as its mark and its digits, still one cell wide: "  7  " becomes " M7 " and
// " 42 " becomes "M42", M the mark's byte. Other entries and line breaks are kept as they are.
std::string withSymbols(const std::string& text);

// A palette button's label: the number, after its mark when `symbols` is on.
std::string paletteLabel(int32_t number, bool symbols);

}  // namespace tessera
