// SPDX-License-Identifier: Apache-2.0
// Selection, tap painting, hold-to-paint and moving on to the next colour, on the real screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/unit/test_names.h"

#include "board_rig.h"
#include "engine/ui/rect_transform.h"

namespace tessera::testing {
namespace {

using engine::Color;

// The highlight colour as the layer keeps it, a byte a channel.
Color highlight(const BoardRig& rig) {
  engine::Texture t(1, 1);
  // Going through a texture gives the colour the same rounding a cell of the layer has had, so the
  // tests can compare with exact equality instead of a tolerance.
  t.set_pixel(0, 0, rig.gm->highlightColor);
  return t.get_pixel(0, 0);
}

TEST(GameManagerPainting, SetUpSelectsTheFirstColourAndMarksItsCells) {
  BoardRig rig(fourColours());
  rig.open();
  ASSERT_EQ(rig.paletteSize(), 4);
  for (int n = 0; n < 4; ++n) EXPECT_EQ(rig.buttonText(n), std::to_string(n));
  EXPECT_EQ(widgets::imageColor(*rig.gm->paletteButton(1)), kBlue);
  EXPECT_EQ(rig.gm->currentIndex, 0);
  EXPECT_EQ(rig.gm->currentColor, kRed);
  // The selected button is shrunk to 0.85 and carries the progress ring as its child. Both have to
  // follow the selection, which the next test checks.
  EXPECT_EQ(rig.gm->paletteButton(0)->local_scale(), (engine::Vec3{0.85f, 0.85f, 0}));
  EXPECT_EQ(rig.gm->progressBar->parent(), rig.gm->paletteButton(0));
  EXPECT_TRUE(rig.gm->progressBar->active_self());
  // The ring's fill stands for the selected colour alone, completeProgress for the whole picture,
  // so the two move by different fractions for the same cell.
  EXPECT_FLOAT_EQ(widgets::fill(*rig.gm->progressBar->child(0)), 0);
  EXPECT_FLOAT_EQ(widgets::fill(*rig.gm->completeProgress), 0);
  // 5 red, 7 blue, 2 yellow and 3 green cells. The unnumbered cells among the 6 x 4 are left out,
  // or the picture's progress could not reach 1.
  EXPECT_EQ(rig.gm->totalPixels, 17);
  EXPECT_EQ(rig.gm->highlightColor.a, 1) << "the highlight is opaque";
  // Looking at the whole layer catches a mark on a cell of another colour as well as a missing
  // mark on a red one.
  for (int y = 0; y < rig.art.height(); ++y)
    for (int x = 0; x < rig.art.width(); ++x)
      EXPECT_EQ(rig.highlightAt(x, y), rig.art.at(x, y) == 'r' ? highlight(rig) : Color::clear())
          << x << "," << y;
  EXPECT_EQ(rig.colorAt(1, 1), Color::white()) << "an unnumbered cell is opaque white";
  EXPECT_EQ(rig.colorAt(0, 0), Color::clear());
}

TEST(GameManagerPainting, SelectingAnotherColourMovesTheMarksAndTheRing) {
  BoardRig rig(fourColours());
  rig.open();
  rig.gm->colorSelection(*rig.gm->paletteButton(1));
  EXPECT_EQ(rig.gm->currentIndex, 1);
  EXPECT_EQ(rig.gm->currentColor, kBlue);
  EXPECT_EQ(rig.gm->paletteButton(0)->local_scale(), (engine::Vec3{1, 1, 0}));
  EXPECT_EQ(rig.gm->paletteButton(1)->local_scale(), (engine::Vec3{0.85f, 0.85f, 0}));
  EXPECT_EQ(rig.gm->progressBar->parent(), rig.gm->paletteButton(1));
  EXPECT_EQ(rig.gm->progressBar->get<engine::RectTransform>()->anchored_position(),
            (engine::Vec2{0, 0}))
      << "the ring centres on its new button";
  // Both directions matter: the old colour's cells must lose their marks and the new colour's must
  // gain them.
  EXPECT_EQ(rig.highlightAt(0, 0), Color::clear());
  EXPECT_EQ(rig.highlightAt(2, 0), highlight(rig));
  EXPECT_EQ(rig.audio.count("Sounds/color_button"), 1);
}

TEST(GameManagerPainting, ATapOnACellOfTheSelectedColourPaintsItAndCountsIt) {
  BoardRig rig(fourColours());
  rig.open();
  // The revision is taken after opening, because setting up the layer may already have raised it;
  // the difference is what the tap caused.
  const uint64_t uploads = rig.gm->colorTexture2D->revision();
  rig.tap(0, 0);
  EXPECT_EQ(rig.colorAt(0, 0), kRed);
  EXPECT_EQ(rig.highlightAt(0, 0), Color::clear());
  EXPECT_EQ(rig.gm->colorTexture2D->revision(), uploads + 1) << "one upload per cell";
  EXPECT_EQ(rig.gm->totalColorPixels, 1);
  // currentList holds the selected colour's cells still to be painted: red starts with 5, so one
  // tap leaves 4.
  EXPECT_EQ(rig.gm->currentList->size(), 4u);
  EXPECT_TRUE(rig.gm->IsUserColorTheTexture);
  EXPECT_FLOAT_EQ(widgets::fill(*rig.gm->progressBar->child(0)), 1.0f / 5);
  EXPECT_FLOAT_EQ(widgets::fill(*rig.gm->completeProgress), 1.0f / 17);

  // The second red cell brings the ring to 2/5. Cell (1, 0) is red too and still unpainted, so it
  // would show a tap that landed on the wrong cell.
  rig.tap(1, 2);  // the tap's cell, not one near it
  EXPECT_EQ(rig.colorAt(1, 2), kRed);
  EXPECT_EQ(rig.colorAt(1, 0), Color::clear());
  EXPECT_FLOAT_EQ(widgets::fill(*rig.gm->progressBar->child(0)), 2.0f / 5);
}

TEST(GameManagerPainting, TapsThatDoNotHitAnUnpaintedCellOfTheColourChangeNothing) {
  BoardRig rig(fourColours());
  rig.open();
  // One cell is painted first so that the list below can include a tap on a painted cell, and so
  // that the counts to be kept are not simply zero.
  rig.tap(0, 0);
  const auto layer = layerBytes(*rig.gm->colorTexture2D);
  const auto highlight = layerBytes(*rig.gm->highlightedTexture2D);
  const uint64_t uploads = rig.gm->colorTexture2D->revision();
  // Counted after the first tap, so the sounds of opening and of that tap are not held against the
  // misses.
  const std::size_t sounds = rig.audio.voices.size();
  const struct {
    const char* what;
    int x, y;
  } misses[] = {{"another colour", 2, 0},
                {"a painted cell", 0, 0},
                {"an unnumbered cell", 1, 1},
                {"left of the picture", -1, 0},
                {"above the picture", 0, 4}};
  // The misses run one after another on the same board, all compared with the state before the
  // first. The art has columns 0 to 5 and rows 0 to 3, so x = -1 and y = 4 lie just outside it.
  for (const auto& m : misses) {
    rig.tap(m.x, m.y);
    EXPECT_EQ(layerBytes(*rig.gm->colorTexture2D), layer) << m.what;
    EXPECT_EQ(layerBytes(*rig.gm->highlightedTexture2D), highlight) << m.what;
    EXPECT_EQ(rig.gm->colorTexture2D->revision(), uploads) << m.what;
    EXPECT_EQ(rig.gm->totalColorPixels, 1) << m.what;
    EXPECT_FLOAT_EQ(widgets::fill(*rig.gm->completeProgress), 1.0f / 17) << m.what;
    EXPECT_EQ(rig.audio.voices.size(), sounds) << m.what << ": no sound";
  }
}

TEST(GameManagerPainting, PreviewTurnsPaintingOff) {
  BoardRig rig(fourColours());
  rig.open();
  // Red is selected and (0, 0) is an unpainted red cell, so the same tap would paint if the
  // preview were not on.
  rig.gm->done(true);
  rig.tap(0, 0);
  EXPECT_EQ(rig.colorAt(0, 0), Color::clear());
  EXPECT_EQ(rig.gm->totalColorPixels, 0);
}

// A press held still for `heldFrames` frames of 0.01 s, then released.
struct HoldCase {
  int heldFrames;
  bool brushWhileHeld;
  bool tapAtRelease;
  // GoogleTest finds this by argument lookup and prints the words in failure messages instead of
  // the raw bytes of the struct.
  friend void PrintTo(const HoldCase& c, std::ostream* os) {
    *os << "held " << c.heldFrames << " frames";
  }
};

class GameManagerHold : public ::testing::TestWithParam<HoldCase> {};

// The press stays on an unpainted red cell, so the painted count tells the two outcomes apart. A
// short press paints on release; a long one shows the brush while held, and its release adds no
// tap.
TEST_P(GameManagerHold, HoldTimeDecidesBetweenATapAndHoldToPaint) {
  const HoldCase c = GetParam();
  BoardRig rig(fourColours());
  rig.open();
  rig.press(rig.cellScreen(0, 0));
  rig.frames(c.heldFrames);
  EXPECT_EQ(rig.gm->brush->active_self(), c.brushWhileHeld);
  EXPECT_EQ(rig.view().mouseGesture,
            c.brushWhileHeld ? MouseGesture::consectiveColoring : MouseGesture::nothing);
  // This holds for the long press too: the frame that brings up the brush does not paint yet. The
  // hold-to-paint test below runs one more frame before it expects colour.
  EXPECT_EQ(rig.gm->totalColorPixels, 0) << "nothing is painted while the press is judged";
  rig.release(rig.cellScreen(0, 0));
  EXPECT_EQ(rig.gm->totalColorPixels, c.tapAtRelease ? 1 : 0);
  EXPECT_FALSE(rig.gm->brush->active_self());
  EXPECT_EQ(rig.view().mouseGesture, MouseGesture::nothing);
  // The hold time must be back at 0 after either kind of release, or the next press would start
  // part of the way to the threshold.
  EXPECT_EQ(rig.gm->time, 0);
}

// The two cases sit on either side of the threshold: 31 frames still make a tap, 32 make
// hold-to-paint.
INSTANTIATE_TEST_SUITE_P(Threshold, GameManagerHold,
                         ::testing::Values(HoldCase{31, false, true}, HoldCase{32, true, false}),
                         [](const auto& info) {
                           // A frame is 0.01 s, so appending a zero to the count gives
                           // milliseconds: 31 becomes "Held310ms".
                           return "Held" + std::to_string(info.param.heldFrames) + "0ms";
                         });

TEST(GameManagerPainting, HoldToPaintPaintsTheCellUnderThePointerEveryFrame) {
  BoardRig rig(fourColours());
  rig.open();
  rig.press(rig.cellScreen(0, 0));
  // 32 frames are just enough to bring up the brush; the single frame after the check is the one
  // that paints the pressed cell.
  rig.frames(32);
  ASSERT_TRUE(rig.gm->brush->active_self());
  rig.frame();
  EXPECT_EQ(rig.colorAt(0, 0), kRed);
  // One frame per cell is enough to paint it. Dragging over blue neither paints it nor ends the
  // stroke's earlier work, so the total stays at the two red cells.
  for (int x = 1; x <= 3; ++x) {  // red, then two blue cells that stay unpainted
    rig.engine.input().move(rig.cellScreen(x, 0));
    rig.frame();
  }
  rig.release(rig.cellScreen(3, 0));
  EXPECT_EQ(rig.colorAt(1, 0), kRed);
  EXPECT_EQ(rig.colorAt(2, 0), Color::clear());
  EXPECT_EQ(rig.colorAt(3, 0), Color::clear());
  EXPECT_EQ(rig.gm->totalColorPixels, 2);
}

TEST(GameManagerPainting, MovingOnePercentOfTheWidthMakesAPanThatPaintsNothing) {
  BoardRig rig(fourColours());
  rig.open();
  const engine::Vec2 at = rig.cellScreen(0, 0);
  rig.press(at);
  // Five frames are well below the hold threshold, so the press is still undecided when the
  // pointer moves.
  rig.frames(5);
  // 10.8 pixels on a window 1080 wide, the smallest move this test expects to count as a pan.
  rig.engine.input().move({at.x + 0.01f * 1080, at.y});
  rig.frame();
  EXPECT_EQ(rig.view().mouseGesture, MouseGesture::gesture);
  rig.engine.input().move(at);  // coming back does not make it a tap again
  // With these 40 frames the press has lasted longer than the 32 that would bring up the brush, so
  // the test also shows that a pan does not turn into hold-to-paint.
  rig.frames(40);
  rig.release(at);
  EXPECT_EQ(rig.gm->totalColorPixels, 0);
  EXPECT_FALSE(rig.gm->brush->active_self());
}

TEST(GameManagerPainting, PaintingTheLastCellOfAColourChecksItAndMovesOn) {
  BoardRig rig(fourColours());
  rig.open();
  rig.gm->colorSelection(*rig.gm->paletteButton(2));  // yellow: two cells
  rig.tap(4, 0);
  // With one of yellow's two cells left the button still shows its number; the check mark has to
  // wait for the last cell.
  EXPECT_EQ(rig.buttonText(2), "2");
  rig.tap(5, 0);
  EXPECT_EQ(rig.buttonText(2), rig.gm->check);
  EXPECT_EQ(rig.buttonFontSize(2), GameManager::kCheckFontSize);
  // Red and blue are unfinished as well, so a search from the start of the palette would have
  // given 0 instead of 3.
  EXPECT_EQ(rig.gm->currentIndex, 3) << "the search goes up from the finished colour";
  EXPECT_EQ(rig.gm->paletteButton(2)->local_scale(), (engine::Vec3{1, 1, 0}));
  EXPECT_EQ(rig.highlightAt(5, 1), highlight(rig)) << "green's cells are marked";
  EXPECT_EQ(rig.audio.count("Sounds/color_completed"), 1);
  EXPECT_EQ(rig.prefs.values["numberofColorButtonCompleted"], 1);
}

// Five one-cell colours a..e (palette 0..4): finish `before` with the bucket, then tap the
// cell of `finished`; the board selects `expected`.
struct AdvanceCase {
  std::vector<int> before;
  int finished;
  int expected;
  // "0 2 3 done, 4 finished"
  std::string describe() const {
    // An empty list gives "done, 0 finished" for the last case.
    std::string d;
    for (int n : before) d += std::to_string(n) + " ";
    return d + "done, " + std::to_string(finished) + " finished";
  }
  friend void PrintTo(const AdvanceCase& c, std::ostream* os) { *os << c.describe(); }
};

class GameManagerAdvance : public ::testing::TestWithParam<AdvanceCase> {};

// From 2 with 1 and 4 done, the next is 3. From 4 with 0, 2 and 3 done, the search passes the end,
// skips 0 and stops at 1.
TEST_P(GameManagerAdvance, SearchStartsAtTheFinishedColourAndWraps) {
  const AdvanceCase c = GetParam();
  // With one cell to a colour, one bucket or one tap finishes it, and the cell's x equals its
  // palette number.
  BoardRig rig({{"abcde"},
                {{'a', kRed}, {'b', kBlue}, {'c', kYellow}, {'d', kGreen}, {'e', Color::black()}}});
  rig.open();
  for (int n : c.before) {
    rig.gm->colorSelection(*rig.gm->paletteButton(n));
    rig.gm->paintbucket();
  }
  // Finishing a colour moves the selection by itself, so the colour under test has to be selected
  // again before its cell is tapped.
  rig.gm->colorSelection(*rig.gm->paletteButton(c.finished));
  rig.tap(c.finished, 0);
  EXPECT_EQ(rig.gm->currentIndex, c.expected);
  EXPECT_EQ(rig.gm->currentColorButton, rig.gm->paletteButton(c.expected));
  // At least one colour is left in each case, so the picture must not count as complete.
  EXPECT_FALSE(rig.gm->isTextureComplete);
}

INSTANTIATE_TEST_SUITE_P(FiveColours, GameManagerAdvance,
                         ::testing::Values(AdvanceCase{{1, 4}, 2, 3}, AdvanceCase{{0, 2, 3}, 4, 1},
                                           AdvanceCase{{}, 0, 1}),
                         [](const auto& info) {
                           // GoogleTest names may not hold the spaces and commas of describe(), so
                           // the name is made by the helper, with the index passed along.
                           return ::test::case_name(info.index, info.param.describe());
                         });

}  // namespace
}  // namespace tessera::testing
