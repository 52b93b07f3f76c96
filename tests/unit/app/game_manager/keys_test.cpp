// SPDX-License-Identifier: Apache-2.0
// The board's keys on the real screen: each does what its button or the wheel does, and none
// acts through a panel or the list of keys, which takes every key and press while it shows.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/screens/keys_overlay.h"
#include "board_rig.h"
#include "engine/input/key.h"
#include "engine/ui/rect_transform.h"

namespace tessera::testing {
namespace {

using engine::Key;
using engine::Vec3;

// Each press gets a frame of its own, so `times` presses arrive as separate steps rather than as
// one frame's batch of input.
void press(BoardRig& rig, Key k, int times = 1) {
  for (int i = 0; i < times; ++i) {
    rig.engine.input().key(k);
    rig.frame();
  }
}

float viewSize(const BoardRig& rig) {
  return rig.gm->mainCamera->orthographic_size;
}
Vec3 picturePosition(const BoardRig& rig) {
  return rig.gm->spriteController->position();
}

// The picture lies within the view's pan limits.
void expectInsideLimits(BoardRig& rig) {
  const CameraHandler& v = rig.view();
  // The picture's bounds and the view's min and max are compared directly, edge against edge. The
  // 1e-3 slack absorbs float rounding when a pan stops exactly at a limit.
  const engine::Rect b = v.ReferenceImage->bounds();
  EXPECT_GE(b.x, v.minX - 1e-3f);
  EXPECT_LE(b.x + b.w, v.maxX + 1e-3f);
  EXPECT_GE(b.y, v.minY - 1e-3f);
  EXPECT_LE(b.y + b.h, v.maxY + 1e-3f);
}

// One row of the table below: the key to press and the check that proves its effect. A check gets
// the view size and picture position from just before the press, so it can compare as well as test
// fixed values.
struct KeyCase {
  const char* name;
  Key key;
  // Runs on a board zoomed in three steps, after the key and the longest view move.
  std::function<void(BoardRig&, float sizeBefore, Vec3 before)> check;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name on failure
  // instead of the raw bytes of the struct.
  friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class BoardKey : public ::testing::TestWithParam<KeyCase> {};

// Zooming in first gives each key something to change: at initialZoom, Minus is already at its
// limit and Zero would have nothing to restore. The checks run only after a wait longer than
// kHintSeconds, so a view move that takes time has ended when they read the size and position.
TEST_P(BoardKey, DoesWhatItsButtonDoes) {
  const KeyCase& c = GetParam();
  BoardRig rig(fourColours());
  rig.open();
  press(rig, Key::Plus, 3);
  const float size = viewSize(rig);
  ASSERT_LT(size, rig.gm->initialZoom) << "+ zooms in";
  const Vec3 before = picturePosition(rig);
  press(rig, c.key);
  rig.seconds(GameManager::kHintSeconds + 0.1f);
  c.check(rig, size, before);
  expectInsideLimits(rig);
}

// Only the signs of dx and dy matter. Testing both > and < on each axis makes 0 mean "did not move
// at all": for Left (1, 0), now.x must be greater than before.x, while now.y may be neither
// greater nor less than before.y, so it must be equal.
void pannedBy(BoardRig& rig, Vec3 before, float dx, float dy) {
  const Vec3 now = picturePosition(rig);
  // The view moves the key's way, so the picture moves the other.
  EXPECT_EQ(now.x - before.x > 0, dx > 0) << now.x << " from " << before.x;
  EXPECT_EQ(now.x - before.x < 0, dx < 0) << now.x << " from " << before.x;
  EXPECT_EQ(now.y - before.y > 0, dy > 0) << now.y << " from " << before.y;
  EXPECT_EQ(now.y - before.y < 0, dy < 0) << now.y << " from " << before.y;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BoardKey,
    ::testing::Values(
        KeyCase{"Left", Key::Left, [](BoardRig& r, float, Vec3 b) { pannedBy(r, b, 1, 0); }},
        KeyCase{"A", Key::A, [](BoardRig& r, float, Vec3 b) { pannedBy(r, b, 1, 0); }},
        KeyCase{"Right", Key::Right, [](BoardRig& r, float, Vec3 b) { pannedBy(r, b, -1, 0); }},
        KeyCase{"D", Key::D, [](BoardRig& r, float, Vec3 b) { pannedBy(r, b, -1, 0); }},
        KeyCase{"Up", Key::Up, [](BoardRig& r, float, Vec3 b) { pannedBy(r, b, 0, -1); }},
        KeyCase{"W", Key::W, [](BoardRig& r, float, Vec3 b) { pannedBy(r, b, 0, -1); }},
        KeyCase{"Down", Key::Down, [](BoardRig& r, float, Vec3 b) { pannedBy(r, b, 0, 1); }},
        KeyCase{"S", Key::S, [](BoardRig& r, float, Vec3 b) { pannedBy(r, b, 0, 1); }},
        KeyCase{"Plus", Key::Plus,
                [](BoardRig& r, float size, Vec3) {
                  // One press equals one wheel notch, and a smaller orthographic size is a closer
                  // view. This is the fourth step in, so the exact match also needs the first
                  // three to have stayed clear of kMinOrthSize.
                  EXPECT_FLOAT_EQ(viewSize(r),
                                  size - CameraHandler::kWheelAxisPerNotch *
                                             CameraHandler::kWheelFactor /
                                             CameraHandler::kPinchDivisor);
                }},
        KeyCase{"Minus", Key::Minus,
                [](BoardRig& r, float size, Vec3) { EXPECT_GT(viewSize(r), size); }},
        KeyCase{"Zero", Key::Zero,
                [](BoardRig& r, float, Vec3) {
                  EXPECT_FLOAT_EQ(viewSize(r), r.gm->initialZoom);
                  EXPECT_EQ(picturePosition(r), r.gm->initialPosition);
                  // The three Plus presses came earlier in the same rig, so a count of 1 also
                  // shows that zooming by key makes no click.
                  EXPECT_EQ(r.audio.count("Sounds/click"), 1);
                }},
        KeyCase{"RightBracket", Key::RightBracket,
                [](BoardRig& r, float, Vec3) { EXPECT_EQ(r.gm->currentIndex, 1); }},
        KeyCase{"LeftBracket", Key::LeftBracket,
                [](BoardRig& r, float, Vec3) { EXPECT_EQ(r.gm->currentIndex, 3) << "wraps"; }},
        KeyCase{"H", Key::H,
                [](BoardRig& r, float, Vec3) {
                  EXPECT_FLOAT_EQ(viewSize(r), GameManager::kHintZoom);
                }},
        KeyCase{"B", Key::B,
                [](BoardRig& r, float, Vec3) {
                  // mapping[0] holds the red cells still to paint. B fills them all at once, so
                  // the list empties and the cell at (0, 0) turns red.
                  EXPECT_TRUE(r.gm->mapping[0].empty());
                  EXPECT_EQ(r.colorAt(0, 0), kRed);
                }},
        KeyCase{"P", Key::P,
                [](BoardRig& r, float, Vec3) {
                  EXPECT_TRUE(r.gm->isDone);
                  // The preview shows the whole board, so opening it undoes the three zoom steps
                  // made before the key.
                  EXPECT_FLOAT_EQ(viewSize(r), r.gm->initialZoom);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoardKeys, ZoomKeysKeepTheLimitsOfTheView) {
  BoardRig rig(fourColours());
  rig.open();
  press(rig, Key::Minus);
  EXPECT_FLOAT_EQ(viewSize(rig), rig.gm->initialZoom) << "no further out than the whole board";
  // Far more presses than the range needs, so the size must stop exactly at kMinOrthSize instead
  // of stepping past it.
  press(rig, Key::Plus, 40);
  EXPECT_FLOAT_EQ(viewSize(rig), CameraHandler::kMinOrthSize);
  press(rig, Key::Left, 60);  // far past the edge
  expectInsideLimits(rig);
  // The picture was left panned to the edge, so zooming out must also pull it back: at initialZoom
  // only the initial position is right.
  press(rig, Key::Minus, 40);
  EXPECT_FLOAT_EQ(viewSize(rig), rig.gm->initialZoom);
  EXPECT_EQ(picturePosition(rig), rig.gm->initialPosition) << "zoomed out, the board is back";
}

TEST(BoardKeys, BracketsSkipColoursWithNoCellsLeft) {
  BoardRig rig(fourColours());
  rig.open();
  rig.gm->colorSelection(*rig.gm->paletteButton(1));
  rig.gm->paintbucket();  // blue is done; the board moves on to yellow
  // Finishing blue moved the selection on to yellow (2), so red is selected again to start the
  // walk at 0. From there the brackets go 0 to 2 past the finished 1, back to 0, and then round
  // the end to 3.
  rig.gm->colorSelection(*rig.gm->paletteButton(0));
  press(rig, Key::RightBracket);
  EXPECT_EQ(rig.gm->currentIndex, 2) << "blue has no cells left";
  press(rig, Key::LeftBracket);
  EXPECT_EQ(rig.gm->currentIndex, 0);
  press(rig, Key::LeftBracket);
  EXPECT_EQ(rig.gm->currentIndex, 3);
}

TEST(BoardKeys, PTogglesThePreview) {
  BoardRig rig(fourColours());
  rig.open();
  engine::Object* palette = rig.find("UI/Palette");
  press(rig, Key::P);
  // The palette is checked only after this wait, whereas on the way back it must be active one
  // frame after the second P.
  rig.seconds(0.6f);
  ASSERT_TRUE(rig.gm->isDone);
  EXPECT_FALSE(palette->active_self());
  press(rig, Key::P);
  EXPECT_FALSE(rig.gm->isDone) << "a second P goes back to the board";
  EXPECT_TRUE(palette->active_self());
  press(rig, Key::RightBracket);
  EXPECT_EQ(rig.gm->currentIndex, 1) << "the palette's keys answer again";
  press(rig, Key::P);
  EXPECT_TRUE(rig.gm->isDone) << "and a third opens it again";
}

// The zoom buttons beside reset view zoom as + and - do, within the same limits.
TEST(BoardKeys, ZoomButtonsZoomAsTheKeys) {
  BoardRig rig(fourColours());
  rig.open();
  // Taps the middle of the button's window rectangle, so the press takes the same route as a real
  // pointer and could reach the board beneath. ASSERT_NE leaves only this lambda, so after a
  // missing button the test fails but its later lines still run.
  const auto click = [&rig](const char* name) {
    engine::Object* button = rig.find(std::string("UI/TopIcons/Zoom/") + name + "/Button");
    ASSERT_NE(button, nullptr) << name;
    const engine::Rect r = button->get<engine::RectTransform>()->window_rect();
    rig.tapAt({r.x + r.w / 2, r.y + r.h / 2});
    rig.frame();
  };
  const float start = viewSize(rig);
  click("ZoomIn");
  EXPECT_FLOAT_EQ(viewSize(rig), start - CameraHandler::kWheelAxisPerNotch *
                                             CameraHandler::kWheelFactor /
                                             CameraHandler::kPinchDivisor);
  EXPECT_EQ(rig.gm->totalColorPixels, 0) << "the press stays on the button";
  click("ZoomOut");
  EXPECT_FLOAT_EQ(viewSize(rig), start);
  click("ZoomOut");
  EXPECT_FLOAT_EQ(viewSize(rig), rig.gm->initialZoom) << "no further out than the whole board";
  // The third click changed nothing, as the view was already at its limit, yet it still sounds.
  EXPECT_EQ(rig.audio.count("Sounds/click"), 3);
}

// What each key would change, to see that none did.
struct BoardState {
  float size;
  Vec3 position;
  int index;
  bool done;
  std::size_t redLeft;
  // Compares member by member, with exact floats, so even a slight drift of the view counts as a
  // change.
  bool operator==(const BoardState&) const = default;
};
BoardState state(const BoardRig& rig) {
  // The empty check keeps mapping[0] in range when the board has no colours loaded; the count is
  // then 0.
  return {viewSize(rig), picturePosition(rig), rig.gm->currentIndex, rig.gm->isDone,
          rig.gm->mapping.empty() ? 0 : rig.gm->mapping[0].size()};
}

// The same keys as in the KeyCase table, so a new board key belongs in both. Question is left out
// because it opens and closes the list itself. P appears once, since a second press would undo the
// first and hide that it had acted.
const Key kEveryBoardKey[] = {Key::Left, Key::Right,       Key::Up, Key::Down, Key::W,
                              Key::A,    Key::S,           Key::D,  Key::Plus, Key::Minus,
                              Key::Zero, Key::LeftBracket, Key::H,  Key::B,    Key::RightBracket,
                              Key::P};

void pressEveryKey(BoardRig& rig) {
  for (Key k : kEveryBoardKey) press(rig, k);
  // Gives a view move that a key might have started time to show in the state compared afterwards.
  rig.seconds(0.5f);
}

TEST(BoardKeys, NoneActsWhileTheResumeQuestionShows) {
  BoardRig rig(fourColours());
  // Saved progress has to be in storage before open(), since that is what brings up the resume
  // question.
  rig.storage.files[BoardRig::kProgress] = png(engine::Texture(6, 4));
  rig.open();
  rig.seconds(0.4f);
  ASSERT_TRUE(rig.gm->resumePanel->active_self());
  const BoardState before = state(rig);
  pressEveryKey(rig);
  press(rig, Key::Question);
  EXPECT_EQ(state(rig), before);
  EXPECT_FALSE(rig.gm->keysOverlay->showing()) << "the list does not open over a panel";
  rig.engine.input().back();  // back still answers the question's panel
  rig.frame();
  EXPECT_TRUE(rig.leftForMissingScreen("Gallery"));
}

TEST(BoardKeys, NoneActsWhileTheTutorialShows) {
  BoardRig rig(fourColours());
  // Set before open(), so that the board starts with the tutorial showing.
  rig.prefs.values["IsUserLearning"] = 0;
  rig.open();
  rig.seconds(0.4f);
  ASSERT_TRUE(rig.gm->panelShowing());
  const BoardState before = state(rig);
  pressEveryKey(rig);
  EXPECT_EQ(state(rig), before);
}

// Each test starts with the board open and the list of keys already showing over it.
class KeysList : public ::testing::Test {
 protected:
  KeysList() : rig(fourColours()) {
    rig.open();
    press(rig, Key::Question);
  }
  KeysOverlay& overlay() { return *rig.gm->keysOverlay; }
  BoardRig rig;
};

TEST_F(KeysList, QuestionOpensItOverTheBoardAndTakesEveryOtherKey) {
  ASSERT_TRUE(overlay().showing());
  engine::Object* panel = rig.find("UI/KeysOverlay/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->active_self());
  EXPECT_NE(rig.find("UI/KeysOverlay/Panel/Content/Row0"), nullptr);
  const BoardState before = state(rig);
  pressEveryKey(rig);
  EXPECT_EQ(state(rig), before);
  EXPECT_TRUE(overlay().showing());
  press(rig, Key::Question);
  EXPECT_FALSE(overlay().showing());
  // The same key that did nothing a moment ago now acts, which shows that the list had held it
  // back and not that the rig had failed to deliver it.
  press(rig, Key::B);
  EXPECT_TRUE(rig.gm->mapping[0].empty()) << "closed, the keys act again";
}

TEST_F(KeysList, BackClosesItAndStaysOnTheBoard) {
  rig.engine.input().back();
  rig.frame();
  EXPECT_FALSE(overlay().showing());
  // A few more frames let a requested change of screen take place, so that it would show up in the
  // two checks below.
  rig.frames(3);
  EXPECT_FALSE(rig.engine.last_error()) << "no screen was asked for";
  EXPECT_EQ(rig.engine.current_screen(), "Main");
}

TEST_F(KeysList, AClickClosesItAndPaintsNothingBelow) {
  const int tallyBefore = rig.gm->totalColorPixels;
  // With the list closed, this tap would paint the cell. Here it is used up by closing the list,
  // so the cell stays clear and the tally is unchanged.
  rig.tap(0, 0);  // a red cell, red selected
  EXPECT_FALSE(overlay().showing());
  EXPECT_EQ(rig.colorAt(0, 0), engine::Color::clear());
  EXPECT_EQ(rig.gm->totalColorPixels, tallyBefore);
  // The list is closed here, so the wheel reaches the board and zooms it in. The same wheel turn
  // is repeated below with the list open, where the size must not change at all.
  rig.wheelAt(rig.cellScreen(0, 0), 2);
  press(rig, Key::Question);
  ASSERT_TRUE(overlay().showing());
  const float size = viewSize(rig);
  rig.wheelAt(rig.cellScreen(0, 0), 2);
  EXPECT_EQ(viewSize(rig), size) << "the wheel does not reach the board through the list";
  // The first tap only closes the list; the second reaches the board and paints.
  rig.tap(0, 0);
  rig.tap(0, 0);
  EXPECT_EQ(rig.colorAt(0, 0), kRed) << "closed, the board takes taps again";
}

}  // namespace
}  // namespace tessera::testing
