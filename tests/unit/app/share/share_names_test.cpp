/*
 * Pins the exact text built for sharing: time stamps, gallery file names, the store address and
 * the message, and which names count as plain files. The inputs are fixed, so no engine or storage
 * is needed.
 */
#include "app/share/share_names.h"

#include <gtest/gtest.h>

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

TEST(ShareNames, StorePageAddressAndText) {
  EXPECT_EQ(storePageAddress("https://play.google.com", "io.github.tessera.Tessera"),
            "https://play.google.com/store/apps/details?id=io.github.tessera.Tessera");
  // A missing setting shares no half address.
  EXPECT_EQ(storePageAddress("", "io.github.tessera.Tessera"), "");
  EXPECT_EQ(storePageAddress("https://play.google.com", ""), "");
  EXPECT_EQ(shareText("https://s/x"), "Creativity Takes Courage. \nhttps://s/x\n");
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
