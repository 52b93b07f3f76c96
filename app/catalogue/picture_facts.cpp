// SPDX-License-Identifier: Apache-2.0
#include "app/catalogue/picture_facts.h"

#include <charconv>
#include <string_view>

#include "app/board/board_colors.h"
#include "engine/core/translate.h"

namespace tessera {
namespace {

// Reads a decimal number at `at`, skipping spaces before it.
bool number(std::string_view line, std::size_t& at, int& out) {
  while (at < line.size() && line[at] == ' ') ++at;
  // from_chars takes a leading minus sign, so a negative number parses and is turned away by the
  // second test. The position moves on only after a success, which lets the caller chain calls
  // along one line.
  const auto [end, ec] = std::from_chars(line.data() + at, line.data() + line.size(), out);
  if (ec != std::errc{} || out < 0) return false;
  at = std::size_t(end - line.data());
  return true;
}

}  // namespace

std::string factsCaption(const PictureFacts& f) {
  if (!f.known()) return {};
  // A known size with an unknown palette still gets a caption, just the shorter "40 x 40".
  if (f.colours <= 0) return engine::format(_("%1$d x %2$d"), f.width, f.height);
  return engine::format(
      engine::trn("%1$d x %2$d \u00b7 %3$d colour", "%1$d x %2$d \u00b7 %3$d colours", f.colours),
      f.width, f.height, f.colours);
}

PictureFacts factsOf(const engine::Texture& colour) {
  PictureFacts f;
  if (colour.empty()) return f;
  f.width = colour.width();
  f.height = colour.height();
  // One flag for each possible key makes the duplicate test a plain lookup; colorKey has to stay
  // below kColorKeys for the index to hold.
  std::vector<bool> seen(kColorKeys, false);
  const int bpp = colour.bytes_per_pixel();
  const uint8_t* p = colour.data();
  for (std::size_t n = 0; n < std::size_t(f.width) * std::size_t(f.height); ++n, p += bpp) {
    // Pixels that are not four bytes wide carry no alpha here and count as opaque.
    const uint8_t alpha = bpp == 4 ? p[3] : 255;
    if (float(alpha) / 255.0f < kNumberedAlpha) continue;
    const int key =
        colorKey(tenthOfByte(p[0]), tenthOfByte(p[1]), tenthOfByte(p[2]), tenthOfByte(alpha));
    if (!seen[std::size_t(key)]) {
      seen[std::size_t(key)] = true;
      ++f.colours;
    }
  }
  return f;
}

std::vector<PictureFacts> parseIndex(std::span<const uint8_t> bytes, std::size_t count) {
  std::vector<PictureFacts> facts(count);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    std::size_t at = 0;
    int i = 0;
    PictureFacts f;
    // The whole line must be used up, so a trailing space or a fifth field rejects it. number has
    // already refused negatives, which makes the cast of i sound. "3 40 40 12" fills entry 3, and
    // a later line for the same picture replaces it.
    if (!number(line, at, i) || !number(line, at, f.width) || !number(line, at, f.height) ||
        !number(line, at, f.colours) || at != line.size() || std::size_t(i) >= count || !f.known())
      continue;
    facts[std::size_t(i)] = f;
  }
  return facts;
}

std::string indexText(std::span<const PictureFacts> facts) {
  std::string out;
  // An unknown picture is written as "5 0 0 0"; parseIndex drops that line through known(), so the
  // entry comes back unknown. The painted percentage is not written.
  for (std::size_t i = 0; i < facts.size(); ++i)
    out += std::to_string(i) + " " + std::to_string(facts[i].width) + " " +
           std::to_string(facts[i].height) + " " + std::to_string(facts[i].colours) + "\n";
  return out;
}

}  // namespace tessera
