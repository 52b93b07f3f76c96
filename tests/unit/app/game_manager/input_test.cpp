// SPDX-License-Identifier: Apache-2.0
// What reaches the board from the pointer, the wheel and the back key, on the real screen: panels
// and UI bands keep presses away, the wheel goes to what lies under the pointer, strokes paint
// every cell they cross, and a wrong cell answers with a flash of its number.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "app/board/board_rules.h"
#include "app/board/board_scan.h"
#include "app/board/board_widgets.h"
#include "app/screens/ui_kit.h"
#include "board_rig.h"
#include "engine/gfx/world_text.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace tessera::testing {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Red is palette 0 (4 cells), blue 1 (4 cells); (1,1) is unnumbered.
Art twoColours() {
  return {{"rbb",  //
           "r.b",  //
           "rbr"},
          {{'r', kRed}, {'b', kBlue}}};
}

// One row of twelve colours: a palette wider than its bar.
Art twelveColours() {
  Art art;
  art.rows = {"abcdefghijkl"};
  for (int n = 0; n < 12; ++n)
    art.legend[static_cast<char>('a' + n)] = {
        static_cast<float>(n % 3) / 2, static_cast<float>(n / 3 % 2), static_cast<float>(n / 6), 1};
  return art;
}

// A picture of one colour, 40 x 50 cells: the largest that keeps the scene's view.
Art allRed() {
  return {std::vector<std::string>(50, std::string(40, 'r')), {{'r', kRed}}};
}

// The board point (in cells from the picture's lower-left corner) under a window point.
Vec2 boardPoint(const BoardRig& rig, Vec2 screen) {
  const Vec3 w = rig.gm->mainCamera->screen_to_world({screen.x, screen.y, 0});
  const Vec3 p = rig.gm->spriteController->position();
  return {w.x - p.x + rig.gm->offset.x, w.y - p.y + rig.gm->offset.y};
}

bool inView(engine::Rect item, engine::Rect view) {
  return item.x >= view.x - 0.5f && item.x + item.w <= view.x + view.w + 0.5f;
}

engine::Rect windowRect(engine::Object& o) {
  return o.get<engine::RectTransform>()->window_rect();
}

TEST(BoardInput, NoPressReachesTheBoardThroughTheTutorialPanel) {
  BoardRig rig(fourColours());
  rig.prefs.values["IsUserLearning"] = 0;
  rig.open();
  engine::Object* tutorial = rig.find("UI/Background/TutorialPanel");
  ASSERT_NE(tutorial, nullptr);
  rig.seconds(0.4f);
  ASSERT_TRUE(tutorial->active_self());
  const float size = rig.gm->mainCamera->orthographic_size;

  rig.tap(0, 0);  // on the card, over a cell of the selected colour
  rig.wheelAt(rig.cellScreen(0, 0), 2);
  rig.press(rig.cellScreen(0, 0));
  for (int i = 1; i <= 10; ++i)
    rig.engine.input().move(rig.cellScreen(0, 0) + Vec2{20.0f * static_cast<float>(i), 0});
  rig.frames(40);  // held long enough for hold to paint
  rig.release(rig.cellScreen(0, 0));

  EXPECT_EQ(rig.colorAt(0, 0), Color::clear());
  EXPECT_EQ(rig.gm->totalColorPixels, 0);
  EXPECT_FALSE(rig.gm->IsUserColorTheTexture);
  EXPECT_EQ(rig.gm->mainCamera->orthographic_size, size) << "no zoom";
  EXPECT_EQ(rig.gm->spriteController->position(), rig.gm->initialPosition) << "no pan";
  EXPECT_FALSE(rig.gm->brush->active_self());
  EXPECT_EQ(rig.view().mouseGesture, MouseGesture::nothing);
}

// Zoomed in so that the picture fills the window, cells lie hidden under the top band and the
// palette card; a tap there, where no control is, paints nothing.
TEST(BoardInput, UiBandsKeepPressesFromTheCellsBelowThem) {
  BoardRig rig(allRed());
  rig.open();
  rig.gm->changeOrthographicSize(24);
  rig.frame();
  engine::Scene& scene = rig.engine.scene();
  int tried = 0;
  for (const char* band : {"UI/Backdrop/Top", "UI/Palette"}) {
    const engine::Rect r = windowRect(*rig.find(band));
    for (float x = r.x + 10; x < r.x + r.w - 10 && tried < 200; x += 37) {
      const Vec2 at{x, r.y + r.h - 12};
      if (rig.engine.ui().control_at(scene, at)) continue;
      const auto cell = cellAtWorld(rig.gm->mainCamera->screen_to_world({at.x, at.y, 0}),
                                    rig.gm->offset, rig.gm->spriteController->position(), 40, 50);
      ASSERT_TRUE(cell) << band << ": the picture lies under " << at.x << "," << at.y;
      rig.tapAt(at);
      ++tried;
      EXPECT_EQ(rig.colorAt(cell->x, cell->y), Color::clear()) << band << " at x " << at.x;
    }
  }
  EXPECT_GT(tried, 10);
  EXPECT_EQ(rig.gm->totalColorPixels, 0);

  rig.tapAt({540, 960});  // the card itself is the board's
  EXPECT_EQ(rig.gm->totalColorPixels, 1);
}

class BoardResume : public ::testing::Test {
 protected:
  BoardResume() : rig(twoColours()) {
    engine::Texture saved(3, 3);
    saved.set_pixel(0, 0, kRed);
    saved.set_pixel(1, 1, Color::white());
    rig.storage.files[BoardRig::kProgress] = png(saved);
    rig.open();
    rig.seconds(0.4f);  // the question has grown in
  }
  BoardRig rig;
};

TEST_F(BoardResume, TheBoardStaysStillBehindTheQuestion) {
  ASSERT_TRUE(rig.gm->resumePanel->active_self());
  rig.wheelAt({540, 960}, 3);
  rig.wheelAt({300, 1200}, -1);
  rig.press({540, 960});
  for (int i = 1; i <= 10; ++i) {
    rig.engine.input().move(
        {540.0f + 30 * static_cast<float>(i), 960.0f - 20 * static_cast<float>(i)});
    rig.frame();
  }
  rig.release({840, 760});
  EXPECT_EQ(rig.gm->mainCamera->orthographic_size, rig.gm->initialZoom);
  EXPECT_EQ(rig.gm->spriteController->position(), rig.gm->initialPosition);
}

// Wherever the picture is when the board is built, its numbers sit on their cells.
TEST_F(BoardResume, NumbersAreBuiltUnderThePictureWhereverItIs) {
  rig.gm->spriteController->set_position({2.5f, -1.5f, 0});
  rig.gm->yes();
  ASSERT_EQ(rig.numberTexts(), 2);  // dark digits, and light ones for the dark cells
  engine::Object& text = *rig.gm->canvas->child(0);
  const Vec3 picture = rig.gm->spriteController->position();
  const Vec3 want{picture.x - rig.gm->offset.x, picture.y + kTextRowNudge - rig.gm->offset.y, 0};
  EXPECT_NEAR(text.position().x, want.x, 1e-5f);
  EXPECT_NEAR(text.position().y, want.y, 1e-5f);

  rig.gm->spriteController->set_position({-4, 3, 0});  // a later pan carries them along
  EXPECT_NEAR(text.position().x, -4 - rig.gm->offset.x, 1e-5f);
}

TEST_F(BoardResume, EachAnswerActsOnceHoweverOftenItIsPressed) {
  const Vec2 yes = rig.centreOf("UI/ResumePanel/Box/Yes");
  rig.tapAt(yes);
  rig.frames(2);
  rig.tapAt(yes);  // the panel is still shrinking
  rig.frame();
  rig.gm->no();  // and the other answer, too late
  rig.seconds(0.4f);
  EXPECT_FALSE(rig.gm->resumePanel->active_self());
  EXPECT_EQ(rig.paletteSize(), 2);
  EXPECT_EQ(rig.numberTexts(), 2) << "one picture's dark and light digits";
  EXPECT_EQ(rig.gm->totalColorPixels, 1) << "the saved cell is kept";
  EXPECT_TRUE(rig.hasFile(BoardRig::kProgress)) << "no late 'start over'";
  EXPECT_EQ(rig.audio.count("Sounds/click"), 1);
}

TEST(BoardInput, AWheelTurnLeavesTheNextTapATap) {
  BoardRig rig(fourColours());
  rig.open();
  rig.wheelAt(rig.cellScreen(0, 0), 1);
  EXPECT_LT(rig.gm->mainCamera->orthographic_size, rig.gm->initialZoom);
  EXPECT_EQ(rig.view().mouseGesture, MouseGesture::nothing);
  rig.tap(0, 0);
  EXPECT_EQ(rig.colorAt(0, 0), kRed);
}

TEST(BoardInput, TheWheelZoomsAboutThePointerWhateverDevicesThereAre) {
  for (const bool touch : {false, true}) {
    BoardRig rig(fourColours());
    rig.open();
    rig.engine.input().set_has_touch(touch);
    const Vec2 at = rig.cellScreen(5, 3) + Vec2{3, -2};
    const Vec2 before = boardPoint(rig, at);
    rig.wheelAt(at, 2);
    EXPECT_NEAR(rig.gm->mainCamera->orthographic_size, rig.gm->initialZoom - 8, 1e-4f) << touch;
    const Vec2 after = boardPoint(rig, at);
    EXPECT_NEAR(after.x, before.x, 1e-3f) << touch;
    EXPECT_NEAR(after.y, before.y, 1e-3f) << touch;
  }
}

TEST(BoardInput, TheWheelOverThePaletteScrollsItAndLeavesTheBoard) {
  BoardRig rig(twelveColours());
  rig.open();
  engine::Object& row = *rig.gm->colorButtonList;
  const float x0 = windowRect(row).x;
  const Vec2 strip = rig.centreOf("UI/Palette/Strip");
  rig.wheelAt(strip, -2);  // towards the user: on along the palette
  rig.frames(30);
  const float x1 = windowRect(row).x;
  EXPECT_LT(x1, x0) << "the palette moved on";
  rig.wheelAt(strip, 1);  // away from the user: back, and the board does not zoom in
  rig.frames(30);
  EXPECT_GT(windowRect(row).x, x1);
  EXPECT_EQ(rig.gm->mainCamera->orthographic_size, rig.gm->initialZoom);
  EXPECT_EQ(rig.view().mouseGesture, MouseGesture::nothing);
}

// Hold to paint, then the pointer jumps from one cell to another between two frames.
struct StrokeCase {
  const char* name;
  int fromX, fromY, toX, toY;
  std::vector<std::pair<int, int>> painted;  // red cells after the stroke; the rest stay clear
  friend void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }
};

class BoardStroke : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(BoardStroke, PaintsEveryCellOfTheColourOnTheWay) {
  const StrokeCase& c = GetParam();
  BoardRig rig(fourColours());
  rig.open();
  rig.press(rig.cellScreen(c.fromX, c.fromY));
  rig.frames(33);
  ASSERT_EQ(rig.view().mouseGesture, MouseGesture::consectiveColoring);
  rig.engine.input().move(rig.cellScreen(c.toX, c.toY));
  rig.frame();
  rig.release(rig.cellScreen(c.toX, c.toY));
  for (int y = 0; y < rig.art.height(); ++y)
    for (int x = 0; x < rig.art.width(); ++x) {
      const bool want =
          std::find(c.painted.begin(), c.painted.end(), std::pair{x, y}) != c.painted.end();
      if (rig.art.at(x, y) == '.') continue;
      EXPECT_EQ(rig.colorAt(x, y), want ? kRed : Color::clear()) << x << "," << y;
    }
  EXPECT_EQ(rig.gm->totalColorPixels, static_cast<int>(c.painted.size()));
}

INSTANTIATE_TEST_SUITE_P(Strokes, BoardStroke,
                         ::testing::Values(StrokeCase{"Up", 0, 0, 0, 2, {{0, 0}, {0, 1}, {0, 2}}},
                                           StrokeCase{
                                               "AcrossOtherColours", 0, 0, 3, 0, {{0, 0}, {1, 0}}},
                                           StrokeCase{"OutOfThePicture", 0, 2, 0, 7, {{0, 2}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoardInput, TheBackKeyClosesTheTutorialBeforeLeaving) {
  BoardRig rig(fourColours());
  rig.prefs.values["IsUserLearning"] = 0;
  rig.open();
  rig.seconds(0.4f);
  engine::Object* tutorial = rig.find("UI/Background/TutorialPanel");
  ASSERT_NE(tutorial, nullptr);
  rig.engine.input().back();
  rig.frame();
  rig.engine.input().back();  // again while it shrinks
  rig.frame();
  rig.seconds(0.3f);
  EXPECT_FALSE(tutorial->active_self());
  EXPECT_FALSE(rig.engine.last_error()) << "no screen was asked for";
  EXPECT_EQ(rig.engine.current_screen(), "Main");
  EXPECT_EQ(rig.audio.count("Sounds/click"), 1);

  rig.engine.input().back();  // nothing open: back leaves the board
  rig.frame();
  EXPECT_TRUE(rig.leftForMissingScreen("Gallery"));
}

// The selected colour's button is brought wholly into the palette bar when the board selects it.
TEST(BoardInput, ThePaletteBringsACodeSelectedColourIntoView) {
  BoardRig rig(twelveColours());
  rig.open();
  const engine::Rect bar = windowRect(*rig.find("UI/Palette/Strip"));
  ASSERT_FALSE(inView(windowRect(*rig.gm->paletteButton(9)), bar)) << "a long palette";
  rig.gm->colorSelection(*rig.gm->paletteButton(8));
  rig.gm->paintbucket();  // finishes 8: the board moves on to 9
  ASSERT_EQ(rig.gm->currentIndex, 9);
  rig.seconds(0.6f);
  EXPECT_TRUE(inView(windowRect(*rig.gm->paletteButton(9)), bar));
  EXPECT_TRUE(inView(windowRect(*rig.gm->progressBar), bar)) << "with its ring";

  rig.wheelAt(rig.centreOf("UI/Palette/Strip"), 20);  // the user scrolls back to the start
  rig.seconds(0.6f);
  ASSERT_FALSE(inView(windowRect(*rig.gm->paletteButton(9)), bar));
  rig.gm->hint(0.1f);  // the hint shows the colour's cell, and its button
  rig.seconds(0.6f);
  EXPECT_TRUE(inView(windowRect(*rig.gm->paletteButton(9)), bar));
}

TEST(BoardInput, ResumingSelectsAColourOutOfViewAndShowsIt) {
  BoardRig rig(twelveColours());
  engine::Texture saved(12, 1);
  for (int x = 0; x < 10; ++x) saved.set_pixel(x, 0, rig.art.legend.at(rig.art.at(x, 0)));
  rig.storage.files[BoardRig::kProgress] = png(saved);
  rig.open();
  rig.gm->yes();
  ASSERT_EQ(rig.gm->currentIndex, 10);
  rig.seconds(0.6f);
  EXPECT_TRUE(
      inView(windowRect(*rig.gm->paletteButton(10)), windowRect(*rig.find("UI/Palette/Strip"))));
}

TEST(BoardInput, AWrongCellFlashesItsNumberOnceAndStaysUnpainted) {
  BoardRig rig(fourColours());
  rig.open();
  const std::size_t sounds = rig.audio.voices.size();
  rig.tap(2, 0);  // blue, while red is selected
  EXPECT_EQ(rig.audio.voices.size(), sounds) << "no sound of success";
  engine::Object* outline = rig.gm->currentColorButton->find("Outline");
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(widgets::imageColor(*outline), kit::kAccent) << "the selected colour's button flashes";
  engine::Object* flash = rig.gm->canvas->find("Flash");
  ASSERT_NE(flash, nullptr);
  EXPECT_TRUE(flash->active_self());
  const auto* text = flash->get<engine::WorldText>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "  1  ");
  EXPECT_EQ(text->color, kit::kAccent);
  EXPECT_EQ(flash->sibling_index(), static_cast<int>(rig.gm->canvas->child_count()) - 1)
      << "drawn over the numbers";
  const Vec3 picture = rig.gm->spriteController->position();
  EXPECT_NEAR(flash->position().x, picture.x - rig.gm->offset.x + 2, 1e-5f);
  EXPECT_NEAR(flash->position().y, picture.y - rig.gm->offset.y + kTextRowNudge, 1e-5f);
  EXPECT_EQ(rig.colorAt(2, 0), Color::clear());
  EXPECT_EQ(rig.gm->totalColorPixels, 0);
  rig.seconds(1);
  EXPECT_FALSE(flash->active_self()) << "once, briefly";
  EXPECT_EQ(widgets::imageColor(*outline), GameManager::kPaletteOutline);

  rig.tap(0, 0);  // a right cell, then taps with nothing to flash
  for (auto [x, y] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{9, 9}}) {
    rig.tap(x, y);
    EXPECT_FALSE(flash->active_self()) << x << "," << y;
  }
}

// In a window wider than the palette card (landscape), buttons scrolled past the card's edge
// are clipped by it: they neither draw over the background nor take a press there.
TEST(BoardInput, PaletteButtonsPastTheCardInAWideWindowAreClippedAndTakeNoPress) {
  // The widest portrait window: the phone's column in the middle (a landscape one lays the
  // board out beside a side column).
  BoardRig rig(twelveColours());
  rig.engine.ui().set_window_size({1300, 1600});
  rig.open();
  const engine::Rect bar = windowRect(*rig.find("UI/Palette/Strip"));
  const engine::Rect past = windowRect(*rig.gm->paletteButton(8));
  const engine::Vec2 centre{past.x + past.w / 2, past.y + past.h / 2};
  ASSERT_GT(centre.x, bar.x + bar.w) << "the ninth button lies past the card";
  ASSERT_LT(centre.x, 1300.0f) << "and inside the window";
  ASSERT_NE(rig.gm->currentIndex, 8);
  rig.tapAt(centre);
  rig.seconds(0.3f);
  EXPECT_NE(rig.gm->currentIndex, 8);

  // What the buttons draw reaches no further right than the card.
  float reach = 0;
  for (const engine::DrawItem& item : engine::draw_list(rig.engine.scene())) {
    if (!item.object || item.object->path().find("Palette/Strip/Buttons") == std::string::npos)
      continue;
    float right = item.rect.x + item.rect.w;
    if (item.clip) right = std::min(right, item.clip->x + item.clip->w);
    reach = std::max(reach, right);
  }
  EXPECT_GT(reach, 0) << "the buttons draw";
  EXPECT_LE(reach, bar.x + bar.w + 0.5f);
}

}  // namespace
}  // namespace tessera::testing
