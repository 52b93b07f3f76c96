// SPDX-License-Identifier: Apache-2.0
#include "app/board/cell_symbols.h"

#include <charconv>

#include "app/board/board_scan.h"
#include "engine/gfx/marks.h"

namespace tessera {

bool hasSymbol(int32_t number) {
  return number >= 0 && number < 100 && static_cast<std::size_t>(number) < engine::marks::count();
}

std::string withSymbols(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    // Line breaks are copied before entryEnd is asked, because an entry stops at the line's end:
    // starting on one would give no progress and the loop would not finish.
    if (text[at] == '\n') {
      out += text[at++];
      continue;
    }
    const std::size_t end = entryEnd(text, at);
    const std::size_t digit = text.find_first_of("0123456789", at);
    int32_t n = -1;
    // The digit search runs on past this entry, so a blank cell may find its neighbour's number,
    // or npos. Both fail this test, n stays -1, and hasSymbol turns it down.
    if (digit < end) std::from_chars(text.data() + digit, text.data() + end, n);
    if (hasSymbol(n)) {
      // A mark is one digit wide: with one digit, half a digit of space either side.
      const char mark = engine::marks::byte_of(static_cast<std::size_t>(n));
      if (n < 10) {
        out += ' ', out += mark, out += static_cast<char>('0' + n), out += ' ';
      } else {
        out += mark, out += static_cast<char>('0' + n / 10), out += static_cast<char>('0' + n % 10);
      }
    } else {
      out.append(text, at, end - at);
    }
    at = end;
  }
  return out;
}

std::string paletteLabel(int32_t number, bool symbols) {
  std::string label = std::to_string(number);
  // The mark goes in front as UTF-8 text, not as the single byte used in cell entries.
  if (symbols && hasSymbol(number))
    label = engine::marks::utf8(static_cast<std::size_t>(number)) + label;
  return label;
}

}  // namespace tessera
