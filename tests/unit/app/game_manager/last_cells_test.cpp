// SPDX-License-Identifier: Apache-2.0
// Finding the last cells on the real screen: the palette's counts of cells left, the rings,
// the arrow toward cells out of view, and the steps of Tab, Shift+Tab and a long press on the
// hint button.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/board/board_rules.h"
#include "app/board/last_cells.h"
#include "app/screens/ui_kit.h"
#include "board_rig.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/input/key.h"

namespace tessera::testing {
namespace {

using engine::Color;
using engine::Key;
using engine::Object;

// The count under palette button n's number, or nothing when it does not show.
std::optional<std::string> cellsLeft(BoardRig& rig, int n) {
  Object* left = rig.gm->paletteButton(n)->find("CellsLeft");
  // A missing object and an inactive one both mean "no count", so the tests hold whichever way the
  // palette hides it.
  if (!left || !left->active_self()) return std::nullopt;
  return widgets::text(*left);
}

// The board cells the active rings sit on.
std::vector<Cell> ringedCells(BoardRig& rig) {
  std::vector<Cell> cells;
  // Without the LastCells object the loop does not run and the result is empty, the same answer as
  // when there are rings but none is active.
  Object* rings = rig.find("Board/Picture/LastCells");
  for (std::size_t i = 0; rings && i < rings->child_count(); ++i) {
    const Object& ring = *rings->child(i);
    if (!ring.active_self()) continue;
    const engine::Vec3 p = ring.local_position();
    // A ring sits at its cell's centre less the board's offset, so adding the offset and taking
    // off half a cell gives the cell back. With an offset of 10, cell 8 has its ring at -1.5, and
    // -1.5 + 10 - 0.5 + 0.01 = 8.01 becomes 8. The cast drops the fraction, so without the 0.01 a
    // float sum of 7.9999 would become 7.
    cells.push_back({static_cast<int>(p.x + rig.gm->offset.x - 0.5f + 0.01f),
                     static_cast<int>(p.y + rig.gm->offset.y - 0.5f + 0.01f)});
  }
  return cells;
}

// The pointer is used unchecked and the tests ask a hidden arrow for active_self(), so the arrow
// has to be hidden by deactivating it, not by removing it.
Object& arrow(BoardRig& rig) {
  return *rig.find("UI/LastCells/Arrow");
}

// The text is read whether the arrow shows or not, so a count alone does not prove that the arrow
// is visible.
std::string arrowCount(BoardRig& rig) {
  return widgets::text(*rig.find("UI/LastCells/Arrow/Count"));
}

// The view settles where the hint puts cell c: its centre on the world origin, at size 8.
void expectViewOn(BoardRig& rig, Cell c, const std::string& what) {
  // The expected place comes from the same hintTarget for a Tab step, the arrow and the hint, so
  // all three must end in the same view of a cell. Only x and y are compared.
  const engine::Vec3 want = hintTarget(c, rig.gm->offset, 0);
  const engine::Vec3 at = rig.gm->spriteController->position();
  EXPECT_NEAR(at.x, want.x, 1e-3) << what;
  EXPECT_NEAR(at.y, want.y, 1e-3) << what;
  EXPECT_NEAR(rig.gm->mainCamera->orthographic_size, GameManager::kHintZoom, 1e-3) << what;
}

// One frame lets the board take the key, then the wait covers the whole move. Without the wait a
// following key would fall into the move and be ignored, and expectViewOn would read a view still
// on its way.
void key(BoardRig& rig, Key k) {
  rig.engine.input().key(k);
  rig.frame();
  rig.seconds(GameManager::kHintSeconds + 0.1f);  // the hint's move ends
}

// One row of 30 cells: red at both ends (cells 0, 1, 28 and 29), blue between. Zoomed onto
// cell 0, the card shows about eight cells, so red's far end is out of view.
Art farApart() {
  // Red's 4 cells are within the limit of 12, so they have rings from the first frame. Blue's 26
  // are over it, so no rings are left once red is finished.
  return {{"rr" + std::string(26, 'b') + "rr"}, {{'r', kRed}, {'b', kBlue}}};
}

TEST(LastCellsCounts, FollowTapsStrokesAndTheBucket) {
  BoardRig rig(fourColours());  // red: (0,0) (1,0) (0,1) (0,2) (1,2)
  rig.open();
  EXPECT_EQ(cellsLeft(rig, 0), std::nullopt) << "a colour not started shows no count";
  rig.tap(0, 0);
  EXPECT_EQ(cellsLeft(rig, 0), "4") << "after a tap";
  rig.tap(0, 0);
  EXPECT_EQ(cellsLeft(rig, 0), "4") << "a painted cell again changes nothing";
  rig.tap(2, 0);
  EXPECT_EQ(cellsLeft(rig, 0), "4") << "a cell of another colour changes nothing";

  // A stroke over (0,1) and (0,2), each painted as it is crossed.
  rig.press(rig.cellScreen(0, 1));
  // The press is held where it is before it moves: cell (0,1) has to be painted and counted by the
  // press alone, and (0,2) by the move.
  rig.frames(32);
  rig.frame();
  EXPECT_EQ(cellsLeft(rig, 0), "3") << "the stroke's first cell";
  rig.engine.input().move(rig.cellScreen(0, 2));
  rig.frame();
  rig.release(rig.cellScreen(0, 2));
  EXPECT_EQ(cellsLeft(rig, 0), "2") << "the stroke's second cell";

  rig.gm->colorSelection(*rig.gm->paletteButton(1));
  EXPECT_EQ(cellsLeft(rig, 0), "2") << "a colour left unfinished keeps its count";
  EXPECT_EQ(cellsLeft(rig, 1), std::nullopt);
  rig.gm->paintbucket();
  EXPECT_EQ(cellsLeft(rig, 1), std::nullopt) << "the bucket finished blue: the check mark only";
  EXPECT_EQ(rig.buttonText(1), rig.gm->check);
  // Red is selected again by hand, because a tap paints only cells of the selected colour. (1,2)
  // and (1,0) are the last two of its five.
  rig.gm->colorSelection(*rig.gm->paletteButton(0));
  rig.tap(1, 2);
  EXPECT_EQ(cellsLeft(rig, 0), "1");
  rig.tap(1, 0);
  EXPECT_EQ(cellsLeft(rig, 0), std::nullopt) << "the last cell: the count goes with the check";
  EXPECT_EQ(rig.buttonText(0), rig.gm->check);
  EXPECT_EQ(rig.gm->paletteButton(0)->child(0)->get<engine::RectTransform>()->offset_min().y, 0)
      << "the check mark sits in the middle again";
}

TEST(LastCellsCounts, ResumedProgressCountsOnlyStartedColours) {
  BoardRig rig(fourColours());
  // Pixels not set here have to count as unpainted: red keeps 5 - 2 = 3 cells, and blue and green
  // count as not started.
  engine::Texture saved(6, 4);
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {4, 0}, {5, 0}})  // two red, both yellow
    saved.set_pixel(x, y, rig.art.legend.at(rig.art.at(x, y)));
  rig.storage.files[BoardRig::kProgress] = png(saved);
  rig.open();
  // The saved layer is loaded only after this answer; until then the palette has no buttons to
  // read a count from.
  rig.gm->yes();
  rig.seconds(0.5f);
  EXPECT_EQ(cellsLeft(rig, 0), "3") << "red, started";
  EXPECT_EQ(cellsLeft(rig, 1), std::nullopt) << "blue, not started";
  EXPECT_EQ(cellsLeft(rig, 2), std::nullopt) << "yellow, finished";
  EXPECT_EQ(rig.buttonText(2), rig.gm->check);
  EXPECT_EQ(cellsLeft(rig, 3), std::nullopt) << "green, not started";
}

TEST(LastCellsRings, ShowOnceTheColourIsDownToTwelveCells) {
  // Red (the bottom row, so colour 0) has 20 cells, blue 10: blue is few from the start, red
  // once 8 are painted.
  BoardRig rig({{std::string(10, 'b') + std::string(10, '.'), std::string(20, 'r')},
                {{'r', kRed}, {'b', kBlue}}});
  rig.open();
  rig.frame();
  EXPECT_TRUE(ringedCells(rig).empty()) << "20 left";
  // Seven taps leave 20 - 7 = 13 cells, one over the limit, and the eighth leaves 12. Checking
  // both sides pins the limit as "12 or fewer".
  for (int x = 0; x < 7; ++x) rig.tap(x, 0);
  rig.frame();
  EXPECT_TRUE(ringedCells(rig).empty()) << "13 left";
  rig.tap(7, 0);
  rig.frame();
  const std::vector<Cell> ringed = ringedCells(rig);
  ASSERT_EQ(ringed.size(), 12u) << "12 left";
  // Cells 0 to 7 are painted, so the rings run from 8 to 19. The comparison by index also fixes
  // their order, left to right.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(ringed[i], (Cell{8 + i, 0})) << i;
  EXPECT_EQ(rig.find("Board/Picture/LastCells")->child(0)->get<engine::SpriteRenderer>()->color.b,
            kit::kAccent.b)
      << "in the accent colour";
  rig.tap(8, 0);
  rig.frame();
  EXPECT_EQ(ringedCells(rig).size(), 11u) << "a painted cell loses its ring";

  rig.gm->colorSelection(*rig.gm->paletteButton(1));
  rig.frame();
  EXPECT_EQ(ringedCells(rig).size(), 10u) << "the rings follow the selected colour";
  EXPECT_EQ(ringedCells(rig).front(), (Cell{0, 1}));
  rig.gm->paintbucket();
  rig.frame();
  EXPECT_EQ(ringedCells(rig).size(), 11u) << "blue finished: red is selected again, rings on";
  rig.gm->done(true);
  rig.frame();
  EXPECT_TRUE(ringedCells(rig).empty()) << "not over the preview";
}

TEST(LastCellsRings, KeepAWidthThatReadsWhenTheViewIsFarOut) {
  BoardRig rig(fourColours());
  rig.open();
  rig.frame();
  // The same ring object is measured at both zooms, so the rings have to be rescaled in place and
  // not built anew when the view changes.
  Object* ring = rig.find("Board/Picture/LastCells")->child(0);
  // Scale times sprite size gives the width in world units, where a cell is 1 wide. It is worked
  // out anew at each call, after a frame has let the rings follow the zoom.
  const auto width = [&] {
    return ring->local_scale().x * ring->get<engine::SpriteRenderer>()->sprite->size().x;
  };
  rig.gm->changeOrthographicSize(GameManager::kHintZoom);
  rig.frame();
  const float near = width();
  EXPECT_GE(near, LastCells::kRingCells) << "at least a cell and a half wide";
  EXPECT_LE(near, LastCells::kRingCells * 1.2f) << "and not much more when cells are large";
  // The orthographic size is half the height of the view, so 48 shows 96 cells from bottom to top.
  rig.gm->changeOrthographicSize(48);
  rig.frame();
  // 1080 pixels for 1080 reference units; 1920 pixels show 96 cells: 20 pixels a cell.
  EXPECT_GE(width() * 20, LastCells::kRingMinWidth) << "wider than its cell when cells are small";
}

TEST(LastCellsArrow, PointsToTheNearestCellOutOfViewAndTakesTheViewThere) {
  BoardRig rig(farApart());
  rig.open();
  rig.frame();
  EXPECT_EQ(ringedCells(rig).size(), 4u);
  EXPECT_FALSE(arrow(rig).active_self()) << "the whole row is in view";
  key(rig, Key::Tab);
  expectViewOn(rig, {0, 0}, "Tab goes to the first cell");
  ASSERT_TRUE(arrow(rig).active_self());
  EXPECT_EQ(arrowCount(rig), "2") << "cells 28 and 29 are out of view";
  // The screen is 1080 wide, so 540 is its middle and x alone tells which way the arrow points.
  const engine::Vec2 at = rig.centreOf("UI/LastCells/Arrow");
  EXPECT_GT(at.x, 540) << "on the right, toward the far cells";

  rig.tapAt(at);
  rig.seconds(GameManager::kHintSeconds + 0.1f);
  expectViewOn(rig, {28, 0}, "the arrow goes to the nearer of the two");
  EXPECT_EQ(rig.colorAt(0, 0), Color::clear()) << "the press on the arrow painted nothing";
  EXPECT_EQ(arrowCount(rig), "2") << "now cells 0 and 1 are out of view";
  EXPECT_LT(rig.centreOf("UI/LastCells/Arrow").x, 540) << "and the arrow turns left";

  rig.tap(28, 0);
  rig.tap(29, 0);
  // The arrow's place is looked up again, since it has moved to the left side. Of cells 0 and 1
  // the nearer to the view is now 1, and from there 0 is in view too, so the arrow goes away.
  rig.tapAt(rig.centreOf("UI/LastCells/Arrow"));
  rig.seconds(GameManager::kHintSeconds + 0.1f);
  expectViewOn(rig, {1, 0}, "the arrow again");
  EXPECT_FALSE(arrow(rig).active_self());
  rig.tap(1, 0);
  rig.tap(0, 0);
  rig.frame();
  EXPECT_TRUE(ringedCells(rig).empty()) << "red finished, blue has 26 cells: no rings";
  EXPECT_FALSE(arrow(rig).active_self());
  EXPECT_EQ(cellsLeft(rig, 0), std::nullopt);
}

TEST(LastCellsSteps, TabAndShiftTabWalkTheCellsAndWrap) {
  BoardRig rig(farApart());
  rig.open();
  const std::vector<std::pair<Key, Cell>> steps{
      {Key::Tab, {0, 0}}, {Key::Tab, {1, 0}},      {Key::Tab, {28, 0}},     {Key::Tab, {29, 0}},
      {Key::Tab, {0, 0}}, {Key::BackTab, {29, 0}}, {Key::BackTab, {28, 0}},
  };
  // Each step starts from where the one before ended, so the order of the list matters: the fifth
  // wraps from 29 to 0 and the sixth wraps back from 0 to 29.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    key(rig, steps[i].first);
    expectViewOn(rig, steps[i].second, "step " + std::to_string(i));
  }
  EXPECT_EQ(rig.highlightAt(28, 0).a, 0.4f) << "the hint's tint on the cell stepped to";
  // Painting the cell stepped to takes it out of the walk but keeps the place in it: Tab goes on
  // to 29, and Shift+Tab from there passes 28 and lands on 1.
  rig.tap(28, 0);
  key(rig, Key::Tab);
  expectViewOn(rig, {29, 0}, "on from a painted cell");
  key(rig, Key::BackTab);
  expectViewOn(rig, {1, 0}, "back over the painted cell");
}

TEST(LastCellsSteps, AStepDuringAViewMoveIsIgnoredAsAHintIs) {
  BoardRig rig(farApart());
  rig.open();
  // The keys are sent directly because key() would wait for the move to end. Were the second Tab
  // kept for later, the view would end on cell 1.
  rig.engine.input().key(Key::Tab);
  rig.frame();
  rig.engine.input().key(Key::Tab);
  rig.frame();
  rig.seconds(GameManager::kHintSeconds + 0.1f);
  expectViewOn(rig, {0, 0}, "the second Tab came during the first one's move");
}

TEST(LastCellsSteps, ALongPressOnTheHintButtonStepsAndIsNoHint) {
  BoardRig rig(farApart());
  rig.open();
  const engine::Vec2 hint = rig.centreOf("UI/MiddleIcons/Hint/Button");
  // The second round is the telling one: a step goes on to cell 1, while a hint would go to cell 0
  // both times.
  for (const Cell want : {Cell{0, 0}, Cell{1, 0}}) {
    rig.press(hint);
    // Held past the long press and until its move is over: a hint at the release would
    // go to the first cell.
    rig.seconds(0.6f + GameManager::kHintSeconds + 0.1f);
    rig.release(hint);
    // Waiting once more after the release gives a wrongly started hint the time to move the view,
    // so that the check below would see it.
    rig.seconds(GameManager::kHintSeconds + 0.1f);
    expectViewOn(rig, want, "long press to " + std::to_string(want.x));
  }
  rig.tapAt(hint);
  rig.seconds(GameManager::kHintSeconds + 0.1f);
  expectViewOn(rig, {0, 0}, "a short press is the hint");
}

}  // namespace
}  // namespace tessera::testing
