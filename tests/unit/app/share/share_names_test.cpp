// SPDX-License-Identifier: Apache-2.0
#include "app/share/share_names.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessera::share {
namespace {

// Month 3 and day 4 differ, so a stamp that swapped them would fail.
const engine::LocalTime kFourthOfMarch{2021, 3, 4, 15, 20, 5};

TEST(ShareNames, StampsOfTheFourthOfMarch2021) {
  EXPECT_EQ(galleryStamp(kFourthOfMarch), "2021-03-04_15-20-05");
  EXPECT_EQ(galleryFileName("Tessera", kFourthOfMarch), "Tessera_2021-03-04_15-20-05.png");
  EXPECT_EQ(galleryFileName("Tessera", kFourthOfMarch, "mp4"), "Tessera_2021-03-04_15-20-05.mp4");
  // This stamp puts the day first and uses colons in the time, unlike the gallery stamp.
  EXPECT_EQ(captureStamp(kFourthOfMarch), "04-03-2021_15:20:05");
  // Every field keeps its width, at the ends of the day and the year too.
  EXPECT_EQ(galleryStamp({1999, 12, 31, 23, 59, 59}), "1999-12-31_23-59-59");
  EXPECT_EQ(captureStamp({2000, 1, 1, 0, 0, 0}), "01-01-2000_00:00:00");
}

TEST(ShareNames, TheTextCarriesTheAddress) {
  EXPECT_EQ(shareText("https://s/x"), "Creativity Takes Courage. \nhttps://s/x\n");
  EXPECT_EQ(sharedAddress(), "") << "no settings read: no half address";
}

TEST(ShareNames, SheetLinesBreakAtSpacesAndAddressesAfterASlash) {
  const struct {
    const char* text;
    std::size_t width;
    const char* lines;
  } cases[] = {
      {"Creativity Takes Courage. \nhttps://github.com/tessera/Tessera\n", 26,
       "Creativity Takes Courage.\nhttps://github.com/\ntessera/Tessera\n"},
      {"one two three four", 9, "one two\nthree\nfour"},
      {"a  b   c", 10, "a b c"},  // runs of spaces become one
      {"https://play.google.com/store/apps/details?id=io.github.tessera.Tessera", 26,
       "https://play.google.com/\nstore/apps/\ndetails?id=io.github.tesse\nra.Tessera"},
      {"abcdefghij", 4, "abcd\nefgh\nij"},   // no slash: cut where the line ends
      {"/abcdef", 4, "/abc\ndef"},           // a slash first is no place to break
      {"fits\n\nkept", 10, "fits\n\nkept"},  // empty lines stay
      {"", 10, ""},
      {"say https://x.org/a", 8, "say\nhttps://\nx.org/a"},
      // Widths count characters, and a cut never falls inside one.
      {"Cr\u00e9ativit\u00e9 exige du courage.", 10, "Cr\u00e9ativit\u00e9\nexige du\ncourage."},
      {"\u5275\u9020\u306b\u306f\u52c7\u6c17\u304c\u3044\u308a\u307e\u3059\u3002", 8,
       "\u5275\u9020\u306b\u306f\u52c7\u6c17\u304c\u3044\n\u308a\u307e\u3059\u3002"},
  };
  for (const auto& c : cases) {
    const std::string got = sheetLines(c.text, c.width);
    EXPECT_EQ(got, c.lines) << c.text;
    std::size_t line = 0, longest = 0;
    for (const char ch : got) {
      if ((static_cast<unsigned char>(ch) & 0xC0) == 0x80) continue;  // within a character
      line = ch == '\n' ? 0 : line + 1;
      longest = std::max(longest, line);
    }
    EXPECT_LE(longest, c.width) << c.text;
  }
}

TEST(ShareNames, ShareFileNamesStayInTheDataFolder) {
  for (const char* good : {"screenshot.png", "my share.png", "a"})
    EXPECT_TRUE(isPlainFileName(good));
  // Separators of both kinds, the dot names and a line break are refused, while a dot inside a
  // name is fine.
  for (const char* bad : {"", ".", "..", "../x.png", "List/0.png", "a\\b", "a\nb"})
    EXPECT_FALSE(isPlainFileName(bad)) << bad;
}

}  // namespace
}  // namespace tessera::share
