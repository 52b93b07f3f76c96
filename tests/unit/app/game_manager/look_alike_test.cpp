// Look-alike colours on the board: the marks on the palette and the pair shown on selection.
#include <gtest/gtest.h>

#include <string>

#include "board_rig.h"

namespace tessera::testing {
namespace {

// Red, two blues a tenth apart (palette 1 and 2) and yellow: scan order meets r, b, c, y.
Art twoBlues() {
  return {
      {"rbcy",  //
       "rbcy"},
      {{'r', kRed}, {'b', {0.2f, 0.2f, 0.5f, 1}}, {'c', {0.2f, 0.2f, 0.6f, 1}}, {'y', kYellow}}};
}

bool marked(BoardRig& rig, int n) {
  return rig.gm->paletteButton(n)->find("LookAlike") != nullptr;
}

TEST(BoardLookAlikes, OnlyLookAlikeColoursAreMarkedAndShownSideBySide) {
  BoardRig rig(twoBlues());
  rig.open();
  ASSERT_EQ(rig.paletteSize(), 4);
  EXPECT_FALSE(marked(rig, 0));
  EXPECT_TRUE(marked(rig, 1));
  EXPECT_TRUE(marked(rig, 2));
  EXPECT_FALSE(marked(rig, 3));

  engine::Object& pair = *rig.find("UI/Palette/LookAlikePair");
  // The set-up selects red, which looks like nothing else.
  EXPECT_FALSE(pair.active_self());
  rig.gm->colorSelection(*rig.gm->paletteButton(2));
  ASSERT_TRUE(pair.active_self());
  EXPECT_EQ(widgets::text(*pair.find("This/Number")), "2");
  EXPECT_EQ(widgets::text(*pair.find("That/Number")), "1");
  EXPECT_EQ(widgets::imageColor(*pair.find("This")), rig.gm->palette[2]);
  EXPECT_EQ(widgets::imageColor(*pair.find("That")), rig.gm->palette[1]);
  rig.gm->colorSelection(*rig.gm->paletteButton(1));
  EXPECT_EQ(widgets::text(*pair.find("This/Number")), "1");
  EXPECT_EQ(widgets::text(*pair.find("That/Number")), "2");
  rig.gm->colorSelection(*rig.gm->paletteButton(3));
  EXPECT_FALSE(pair.active_self());
}

TEST(BoardLookAlikes, DistinctColoursWearNoMark) {
  BoardRig rig(fourColours());
  rig.open();
  ASSERT_EQ(rig.paletteSize(), 4);
  for (int n = 0; n < 4; ++n) EXPECT_FALSE(marked(rig, n)) << n;
  EXPECT_FALSE(rig.find("UI/Palette/LookAlikePair")->active_self());
}

}  // namespace
}  // namespace tessera::testing
