// SPDX-License-Identifier: Apache-2.0
// Look-alike colours on the board: the marks on the palette and the pair shown on selection.
#include <gtest/gtest.h>

#include <string>

#include "board_rig.h"
#include "engine/input/key.h"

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

// "This colour only": the veil over the picture, one texel per cell.
bool veilShows(BoardRig& rig) {
  return rig.find("Board/Picture/Veil")->active_self();
}
engine::Color veilAt(BoardRig& rig, int x, int y) {
  return rig.gm->veilTexture2D->get_pixel(x, y);
}
// Every numbered cell of `colour` is clear on the veil, every other numbered cell veiled, and
// the blank ones clear.
void expectVeilOnly(BoardRig& rig, char colour, const std::string& when) {
  ASSERT_TRUE(rig.gm->veilTexture2D) << when;
  int veiled = 0;
  for (int y = 0; y < rig.art.height(); ++y)
    for (int x = 0; x < rig.art.width(); ++x) {
      const char c = rig.art.at(x, y);
      const bool other = c != '.' && c != colour;
      EXPECT_EQ(veilAt(rig, x, y), other ? GameManager::kVeilColor : engine::Color::clear())
          << when << ": cell " << x << "," << y << " of '" << c << "'";
      veiled += other;
    }
  EXPECT_GT(veiled, 0) << when;
}

void key(BoardRig& rig, engine::Key k) {
  rig.engine.input().key(k);
  rig.frame();
}

TEST(ColourOnly, TheOKeyTogglesItAndItFollowsTheSelectedColour) {
  BoardRig rig(fourColours());
  rig.open();
  EXPECT_FALSE(veilShows(rig)) << "off on a new board";
  key(rig, engine::Key::O);
  ASSERT_TRUE(veilShows(rig));
  EXPECT_TRUE(rig.gm->colourOnly());
  expectVeilOnly(rig, 'r', "red selected");
  // A painted cell of the selected colour stays clear, the others' painted cells veiled.
  rig.tap(0, 0);
  rig.gm->colorSelection(*rig.gm->paletteButton(1));
  ASSERT_TRUE(veilShows(rig));
  expectVeilOnly(rig, 'b', "blue selected, a red cell painted");
  key(rig, engine::Key::RightBracket);
  expectVeilOnly(rig, 'y', "the next colour");
  key(rig, engine::Key::O);
  EXPECT_FALSE(veilShows(rig));
  EXPECT_FALSE(rig.gm->colourOnly());
  // Off, a new selection leaves the veil as it was: nothing is drawn while it is hidden.
  const std::vector<uint8_t> before = layerBytes(*rig.gm->veilTexture2D);
  rig.gm->colorSelection(*rig.gm->paletteButton(3));
  EXPECT_EQ(layerBytes(*rig.gm->veilTexture2D), before);
  key(rig, engine::Key::O);
  expectVeilOnly(rig, 'g', "on again with green");
}

TEST(ColourOnly, TheWholePictureShowsInThePreviewAndItStaysOffAfter) {
  BoardRig rig(fourColours());
  rig.open();
  key(rig, engine::Key::O);
  ASSERT_TRUE(veilShows(rig));
  key(rig, engine::Key::P);
  rig.seconds(0.6f);
  ASSERT_TRUE(rig.gm->isDone);
  EXPECT_FALSE(veilShows(rig));
  key(rig, engine::Key::P);
  ASSERT_FALSE(rig.gm->isDone);
  EXPECT_FALSE(veilShows(rig)) << "back on the board, the view is off";
  EXPECT_FALSE(rig.gm->colourOnly());
}

TEST(ColourOnly, ALongPressOnAPaletteButtonTogglesIt) {
  BoardRig rig(fourColours());
  rig.open();
  const auto longPress = [&rig](int n) {
    const engine::Vec2 at =
        rig.centreOf("UI/Palette/Strip/Buttons/Color[" + std::to_string(n) + "]");
    rig.press(at);
    rig.seconds(0.7f);
    rig.release(at);
  };
  longPress(0);  // the selected colour
  ASSERT_TRUE(veilShows(rig));
  EXPECT_EQ(rig.gm->currentIndex, 0);
  expectVeilOnly(rig, 'r', "long press on red");
  longPress(2);  // another colour: selected, the view stays on
  ASSERT_TRUE(veilShows(rig));
  EXPECT_EQ(rig.gm->currentIndex, 2);
  expectVeilOnly(rig, 'y', "long press on yellow");
  longPress(2);
  EXPECT_FALSE(veilShows(rig)) << "a long press on the selected colour turns it off";
  EXPECT_EQ(rig.gm->currentIndex, 2);
  // A short press only selects.
  rig.tapAt(rig.centreOf("UI/Palette/Strip/Buttons/Color[1]"));
  EXPECT_EQ(rig.gm->currentIndex, 1);
  EXPECT_FALSE(veilShows(rig));
}

}  // namespace
}  // namespace tessera::testing
