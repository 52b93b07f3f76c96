// SPDX-License-Identifier: Apache-2.0
#include "app/share/share_names.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/links/most_used_method.h"
#include "engine/core/translate.h"

namespace tessera::share {
namespace {

// A field out of its range is clamped, so that a stamp always has its fixed width.
int field(int v, int lo, int hi) {
  return std::clamp(v, lo, hi);
}

}  // namespace

std::string captureStamp(const engine::LocalTime& t) {
  char s[32];
  // The clamps hold each field to its padded width, so the text is 19 characters long and fits the
  // buffer with its terminator. A second of 60 passes, which leaves room for a leap second.
  std::snprintf(s, sizeof s, "%02d-%02d-%04d_%02d:%02d:%02d", field(t.day, 1, 31),
                field(t.month, 1, 12), field(t.year, 0, 9999), field(t.hour, 0, 23),
                field(t.minute, 0, 59), field(t.second, 0, 60));
  return s;
}

std::string galleryStamp(const engine::LocalTime& t) {
  char s[32];
  // Year first and zero-padded, so sorting such names as text also sorts them by time.
  std::snprintf(s, sizeof s, "%04d-%02d-%02d_%02d-%02d-%02d", field(t.year, 0, 9999),
                field(t.month, 1, 12), field(t.day, 1, 31), field(t.hour, 0, 23),
                field(t.minute, 0, 59), field(t.second, 0, 60));
  return s;
}

std::string galleryFileName(std::string_view productName, const engine::LocalTime& t,
                            std::string_view extension) {
  return std::string(productName) + "_" + galleryStamp(t) + "." + std::string(extension);
}

std::string sharedAddress() {
  const auto& links = MostUsedMethod::Instance;
  return links ? links->settings().projectPage : std::string();
}

std::string shareText(std::string_view url) {
  // data() can serve as a C string only because kShareLine views a whole literal, which ends in a
  // NUL.
  return std::string(engine::tr(kShareLine.data())) + "\n" + std::string(url) + "\n";
}

namespace {

// Characters, not bytes: a UTF-8 sequence's continuation bytes are 10xxxxxx.
std::size_t characters(std::string_view s) {
  return std::size_t(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The bytes of the first `count` characters of `s` (all of it when shorter).
std::size_t bytesOf(std::string_view s, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < s.size(); ++at) {
    // Stops on the lead byte of the character after the last one wanted, so the continuation bytes
    // of that last one are counted in. For "aé/" and a count of 2 the result is 3: one byte for
    // the a, two for the é.
    if ((static_cast<unsigned char>(s[at]) & 0xC0) != 0x80 && seen++ == count) break;
  }
  return at;
}

// A word cut into pieces of at most `width` characters, each ending after a '/' if it can,
// never inside a character.
std::vector<std::string_view> pieces(std::string_view word, std::size_t width) {
  std::vector<std::string_view> out;
  // A width of 0 must not enter the loop: the cut would be 0 bytes and the word would never get
  // shorter.
  while (width > 0 && characters(word) > width) {
    const std::size_t limit = bytesOf(word, width);
    const std::size_t slash = word.substr(0, limit).rfind('/');
    // A slash at the very start is no place to cut, as it would leave a piece of one "/". With
    // width 5, "ab/cdefgh" becomes "ab/", "cdefg" and "h".
    const std::size_t cut = slash != std::string_view::npos && slash > 0 ? slash + 1 : limit;
    out.push_back(word.substr(0, cut));
    word.remove_prefix(cut);
  }
  out.push_back(word);
  return out;
}

}  // namespace

std::string sheetLines(std::string_view text, std::size_t width) {
  std::string out;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view paragraph = text.substr(start, end - start);
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
      const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
      const std::string_view word = paragraph.substr(at, space - at);
      at = space + 1;
      // Two spaces in a row, or one at the start, give an empty word; skipping it is what merges
      // runs of spaces.
      if (word.empty()) continue;
      bool first = true;
      for (const std::string_view piece : pieces(word, width)) {
        const bool fits = line.empty() || characters(line) + 1 + characters(piece) <= width;
        // Later pieces of a cut word each start a new line, so no space is ever put inside an
        // address. The next word may still join the last piece if it fits.
        if (!first || !fits) {
          out += line + "\n";
          line.clear();
        }
        if (!line.empty()) line += ' ';
        line += piece;
        first = false;
      }
    }
    out += line;
    // Tested before the line feed is added, so one is written only where the text has one. A text
    // that ends in a line feed takes one more round with an empty paragraph and keeps it.
    if (end >= text.size()) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Compared as unsigned, so the bytes of UTF-8 letters, negative in a signed char, are not
    // taken for control characters.
    const auto u = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
  });
}

}  // namespace tessera::share
