// SPDX-License-Identifier: Apache-2.0
// The paint bucket, the hint, the achievement of every 23rd colour and the finished state.
#include <gtest/gtest.h>

#include "board_rig.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace tessera::testing {
namespace {

using engine::Color;

TEST(GameManagerTools, BucketPaintsTheRestOfTheColourWithOneUploadAndMovesOn) {
  BoardRig rig(fourColours());
  rig.open();
  rig.tap(0, 0);
  // The revision is read after the tap, so the one upload expected below is the bucket's alone,
  // however many red cells it fills.
  const uint64_t uploads = rig.gm->colorTexture2D->revision();
  rig.gm->paintbucket();
  for (int y = 0; y < rig.art.height(); ++y)
    for (int x = 0; x < rig.art.width(); ++x)
      if (rig.art.at(x, y) == 'r') {
        EXPECT_EQ(rig.colorAt(x, y), kRed) << x << "," << y;
      }
  EXPECT_EQ(rig.colorAt(2, 0), Color::clear()) << "other colours stay unpainted";
  EXPECT_EQ(rig.gm->colorTexture2D->revision(), uploads + 1);
  // The total is 5 here with one cell tapped first, and 5 in the next test where the bucket fills
  // them all, so a cell painted by hand is not counted twice.
  EXPECT_EQ(rig.gm->totalColorPixels, 5);
  EXPECT_TRUE(rig.gm->mapping[0].empty());
  EXPECT_EQ(rig.buttonText(0), rig.gm->check);
  EXPECT_EQ(rig.buttonFontSize(0), GameManager::kCheckFontSize);
  EXPECT_EQ(rig.gm->currentIndex, 1);
  // The bar shows painted cells over all cells of the picture: 5 of 17, about 0.29.
  EXPECT_FLOAT_EQ(widgets::fill(*rig.gm->completeProgress), 5.0f / 17);
  EXPECT_EQ(rig.audio.count("Sounds/color_completed"), 1);
}

TEST(GameManagerTools, BucketOnAFinishedColourOnlySaysSo) {
  BoardRig rig(fourColours());
  rig.open();
  rig.gm->paintbucket();
  // Finishing colour 0 moved the selection on to colour 1, so colour 0 has to be picked again;
  // otherwise the second bucket would paint the next colour.
  rig.gm->colorSelection(*rig.gm->paletteButton(0));
  // Both are kept because they catch different things: the bytes show that no pixel changed, the
  // revision that the same pixels were not uploaded again.
  const auto layer = layerBytes(*rig.gm->colorTexture2D);
  const uint64_t uploads = rig.gm->colorTexture2D->revision();
  rig.gm->paintbucket();
  rig.frame();
  EXPECT_EQ(widgets::text(*rig.find("UI/Toast/Message")), "Already colored ");
  EXPECT_EQ(rig.find("UI/Toast")->get<engine::CanvasGroup>()->alpha, 1);
  EXPECT_EQ(layerBytes(*rig.gm->colorTexture2D), layer);
  EXPECT_EQ(rig.gm->colorTexture2D->revision(), uploads);
  EXPECT_EQ(rig.gm->totalColorPixels, 5);
  EXPECT_EQ(rig.gm->currentIndex, 0) << "the finished colour stays selected";
  EXPECT_EQ(rig.prefs.values["numberofColorButtonCompleted"], 1) << "counted once";
  rig.seconds(1.6f);
  EXPECT_EQ(rig.find("UI/Toast")->get<engine::CanvasGroup>()->alpha, 0) << "gone after 1.5 s";
}

TEST(GameManagerTools, BucketOnTheLastColourFinishesThePicture) {
  BoardRig rig(fourColours());
  rig.open();
  // Each call finishes the selected colour and selects the next one, so four calls cover the four
  // colours without touching the palette.
  for (int i = 0; i < 4; ++i) rig.gm->paintbucket();
  EXPECT_TRUE(rig.gm->isTextureComplete);
  EXPECT_FALSE(rig.gm->isDone) << "the finished state is not a preview";
  EXPECT_EQ(rig.gm->totalColorPixels, 17);
  EXPECT_FLOAT_EQ(widgets::fill(*rig.gm->completeProgress), 1);
  EXPECT_TRUE(rig.gm->confeti->active_self());
  EXPECT_FALSE(rig.gm->grid->active_self());
  EXPECT_FALSE(rig.gm->canvas->active_self()) << "numbers hidden";
  EXPECT_FALSE(rig.find("UI/Palette")->active_self());
  EXPECT_FALSE(rig.gm->middleIcons->active_self());
  EXPECT_TRUE(rig.gm->topIcons->child(0)->active_self()) << "back stays";
  for (std::size_t i = 1; i < rig.gm->topIcons->child_count(); ++i)
    EXPECT_FALSE(rig.gm->topIcons->child(i)->active_self()) << i;
  // The scale is already full before a frame has run, while the position is checked only after 1.2
  // s, because the slide needs time.
  EXPECT_EQ(rig.gm->bottomIcons->local_scale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(rig.audio.count("Sounds/picture_completed"), 1);
  EXPECT_EQ(rig.audio.count("Sounds/color_completed"), 3) << "not for the last colour";
  // The saved count follows the colour sound: three colours are counted, and the fourth finishes
  // the picture instead of adding to it.
  EXPECT_EQ(rig.prefs.values["numberofColorButtonCompleted"], 3);
  rig.seconds(1.2f);
  EXPECT_FLOAT_EQ(rig.gm->bottomIcons->position().x, 540) << "the bar slid in to the middle";
}

TEST(GameManagerTools, HintCentresTheLowestRemainingCellAndTintsIt) {
  BoardRig rig(fourColours());
  rig.open();
  rig.gm->colorSelection(*rig.gm->paletteButton(1));  // blue: (2,0) is its lowest cell
  // Painting (2,0) makes (3,0) the lowest blue cell left, which is the one the hint has to find.
  rig.tap(2, 0);
  // Counted after the selection and the tap, so the single extra click belongs to the first hint;
  // the second call must add none.
  const std::size_t clicks = rig.audio.count("Sounds/click");
  rig.gm->hint(0.5f);
  rig.gm->hint(0.5f);  // ignored while the first runs
  EXPECT_FALSE(rig.gm->canReset);
  EXPECT_EQ(static_cast<std::size_t>(rig.audio.count("Sounds/click")), clicks + 1);
  // Hue and opacity are checked apart: the tint is the cell's own colour at alpha 0.4, with half
  // an 8-bit step allowed for rounding.
  const Color tint = rig.highlightAt(3, 0);
  EXPECT_EQ(tint.with_alpha(1), kBlue);
  EXPECT_NEAR(tint.a, 0.4f, 0.5f / 255);
  rig.seconds(0.6f);
  EXPECT_TRUE(rig.gm->canReset);
  EXPECT_FLOAT_EQ(rig.gm->mainCamera->orthographic_size, GameManager::kHintZoom);
  const engine::Vec3 p = rig.gm->spriteController->position();
  // The sprite moves, so that the middle of the cell meets the centre: with offset (3, 2) and cell
  // (3, 0), x is 3 - 3 - 0.5 = -0.5 and y is 2 - 0 - 0.5 = 1.5.
  EXPECT_FLOAT_EQ(p.x, 3 - 3.5f);  // offset.x - x - 0.5
  EXPECT_FLOAT_EQ(p.y, 2 - 0.5f);
  EXPECT_FLOAT_EQ(rig.gm->cameraHandler->ReferenceImage->color.a, 0) << "faded at size 8";

  rig.tap(3, 0);  // the centred cell is where the screen's middle is
  EXPECT_EQ(rig.colorAt(3, 0), kBlue);
  EXPECT_EQ(rig.highlightAt(3, 0), Color::clear());
}

TEST(GameManagerTools, TheAchievementSaysTheCountItMarks) {
  // Two colours are needed, since the last colour of a picture is not counted and a single one
  // would never reach the 46th.
  BoardRig rig({{"ab"}, {{'a', kRed}, {'b', kBlue}}});
  rig.prefs.values["numberofColorButtonCompleted"] = 45;
  rig.open();
  rig.gm->paintbucket();  // the 46th
  const engine::Object* shown = rig.gm->background->find("Achievement");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->get<engine::Text>()->text, "46 colours done!");
}

TEST(GameManagerTools, EveryTwentyThirdFinishedColourShowsTheAchievement) {
  // Starting from 21, the first four buckets count 22 to 25 and the fifth completes the picture,
  // so one board passes the 23rd and goes on beyond it.
  BoardRig rig({{"abcde"},
                {{'a', kRed}, {'b', kBlue}, {'c', kYellow}, {'d', kGreen}, {'e', Color::black()}}});
  rig.prefs.values["numberofColorButtonCompleted"] = 21;
  rig.open();
  engine::Object& background = *rig.gm->background;
  // Searched anew at each call, because the object appears and is destroyed during the test and a
  // kept pointer would dangle.
  auto achievement = [&] { return background.find("Achievement"); };

  rig.gm->paintbucket();  // the 22nd
  EXPECT_EQ(rig.prefs.values["numberofColorButtonCompleted"], 22);
  EXPECT_EQ(achievement(), nullptr);

  rig.gm->paintbucket();  // the 23rd
  ASSERT_NE(achievement(), nullptr);
  EXPECT_EQ(achievement()->local_scale(), (engine::Vec3{0.33f, 0.33f, 0.33f}));
  EXPECT_FALSE(achievement()->get<engine::Text>()->enabled()) << "hidden during the delay";
  const float startY = achievement()->position().y;
  rig.frame();
  EXPECT_NE(rig.gm->paintbucketText->parent()->parent()->local_scale(), (engine::Vec3{1, 1, 1}))
      << "the bucket button pulses";
  rig.seconds(0.85f);
  ASSERT_NE(achievement(), nullptr);
  EXPECT_TRUE(achievement()->get<engine::Text>()->enabled());
  EXPECT_GT(achievement()->position().y, startY);
  rig.seconds(1.1f);
  EXPECT_EQ(achievement(), nullptr) << "destroyed when the rise ends";

  rig.gm->paintbucket();  // the 24th
  EXPECT_EQ(achievement(), nullptr);
  rig.gm->paintbucket();  // the 25th
  rig.gm->paintbucket();  // the last colour of the picture is not counted
  EXPECT_TRUE(rig.gm->isTextureComplete);
  EXPECT_EQ(rig.prefs.values["numberofColorButtonCompleted"], 25);
}

}  // namespace
}  // namespace tessera::testing
