// SPDX-License-Identifier: Apache-2.0
// The board in landscape and square windows: its picture beside the side column takes every
// gesture it takes in portrait, and a change of the window's form between frames keeps the
// painting, the view and the layout it goes back to.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board_rig.h"
#include "engine/input/key.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tessera::testing {
namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kPortrait{1080, 1920};

// The window takes a new size, as the desktop backend reports one: the UI and the board's
// camera follow it in the next frame.
void resize(BoardRig& rig, Vec2 pixels) {
  rig.engine.ui().set_window_size(pixels);
  if (rig.gm) rig.gm->mainCamera->screen_size = pixels;
  rig.frame();
}

// A board already at `pixels` when it opens.
void openAt(BoardRig& rig, Vec2 pixels) {
  rig.engine.ui().set_window_size(pixels);
  rig.open();
  resize(rig, pixels);
}

Rect windowRect(BoardRig& rig, std::string_view path) {
  engine::Object* o = rig.find(path);
  EXPECT_NE(o, nullptr) << path;
  return o ? o->get<engine::RectTransform>()->window_rect() : Rect{};
}

bool inside(Vec2 p, Rect r) {
  return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

// The board point (cells from the picture's lower-left corner) under a window point.
Vec2 boardPoint(const BoardRig& rig, Vec2 screen) {
  const Vec3 w = rig.gm->mainCamera->screen_to_world({screen.x, screen.y, 0});
  const Vec3 p = rig.gm->spriteController->position();
  return {w.x - p.x + rig.gm->offset.x, w.y - p.y + rig.gm->offset.y};
}

Vec2 middle(Rect r) {
  return {r.x + r.w / 2, r.y + r.h / 2};
}

// Twenty-four colours, one a cell: six rows of the side column's grid.
Art manyColours() {
  Art art;
  art.rows = {"abcdefgh", "ijklmnop", "qrstuvwx"};
  for (int n = 0; n < 24; ++n)
    art.legend[static_cast<char>('a' + n)] = {static_cast<float>(n % 4) / 3,
                                              static_cast<float>(n / 4 % 3) / 2,
                                              static_cast<float>(n / 12), 1};
  return art;
}

// The largest picture that keeps the scene's view, red down its left column: room to pan.
Art redEdge() {
  return {std::vector<std::string>(50, "r" + std::string(39, 'b')), {{'r', kRed}, {'b', kBlue}}};
}

struct Form {
  const char* name;
  Vec2 pixels;
  friend void PrintTo(const Form& f, std::ostream* os) { *os << f.name; }
};

class BoardBesideTheColumn : public ::testing::TestWithParam<Form> {};

TEST_P(BoardBesideTheColumn, FitsThePictureInTheCardAndTakesEveryGesture) {
  BoardRig rig(redEdge());
  openAt(rig, GetParam().pixels);
  const Rect card = windowRect(rig, "UI/LastCells");
  const Rect window{0, 0, GetParam().pixels.x, GetParam().pixels.y};
  EXPECT_GT(card.h, window.h * 0.55f) << "the card takes more than half the height";
  EXPECT_LT(card.x + card.w, windowRect(rig, "UI/Palette").x) << "the card is left of the column";
  // Every corner of the picture shows in the card, and the picture sits in its middle.
  const int w = rig.art.width(), h = rig.art.height();
  for (auto [x, y] :
       {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}})
    EXPECT_TRUE(inside(rig.cellScreen(x, y), card)) << x << "," << y;
  const Vec2 centre = boardPoint(rig, middle(card));
  EXPECT_NEAR(centre.x, w / 2.0f, 1e-3f);
  EXPECT_NEAR(centre.y, h / 2.0f, 1e-3f);

  rig.tap(0, 0);
  EXPECT_EQ(rig.colorAt(0, 0), kRed) << "a tap paints";

  // Hold, then drag up the red column: every cell on the way.
  rig.press(rig.cellScreen(0, 1));
  rig.frames(33);
  ASSERT_EQ(rig.view().mouseGesture, MouseGesture::consectiveColoring);
  rig.engine.input().move(rig.cellScreen(0, 2));
  rig.frame();
  rig.release(rig.cellScreen(0, 2));
  EXPECT_EQ(rig.colorAt(0, 1), kRed);
  EXPECT_EQ(rig.colorAt(0, 2), kRed);

  // The wheel zooms about the pointer.
  const Vec2 at = rig.cellScreen(4, 2);
  const Vec2 before = boardPoint(rig, at);
  rig.wheelAt(at, 1);
  EXPECT_NEAR(rig.gm->mainCamera->orthographic_size, rig.gm->initialZoom - 4, 1e-4f);
  EXPECT_NEAR(boardPoint(rig, at).x, before.x, 1e-3f);
  EXPECT_NEAR(boardPoint(rig, at).y, before.y, 1e-3f);

  // A pinch apart closes in further.
  const float zoomed = rig.gm->mainCamera->orthographic_size;
  const Vec2 mid = middle(card);
  rig.engine.input().set_has_touch(true);
  rig.engine.input().touch_begin(1, {mid.x - 60, mid.y});
  rig.engine.input().touch_begin(2, {mid.x + 60, mid.y});
  rig.frame();
  rig.engine.input().touch_move(1, {mid.x - 120, mid.y});
  rig.engine.input().touch_move(2, {mid.x + 120, mid.y});
  rig.frame();
  rig.engine.input().touch_end(1, {mid.x - 120, mid.y});
  rig.engine.input().touch_end(2, {mid.x + 120, mid.y});
  rig.frame();
  rig.engine.input().set_has_touch(false);
  EXPECT_LT(rig.gm->mainCamera->orthographic_size, zoomed) << "the pinch zoomed in";

  // A drag pans: the board point under the pointer follows it.
  rig.frames(10);
  const Vec2 from = mid, to = mid + Vec2{0, card.h * 0.1f};
  const Vec2 grabbed = boardPoint(rig, from);
  rig.press(from);
  for (int i = 1; i <= 4; ++i) {
    rig.engine.input().move(from + (to - from) * (static_cast<float>(i) / 4));
    rig.frame();
  }
  rig.release(to);
  EXPECT_EQ(rig.view().mouseGesture, MouseGesture::nothing);
  EXPECT_LT(boardPoint(rig, from).y, grabbed.y - 1) << "the picture moved up with the pointer";

  // The last-cell finder takes the view to the colour's next cell, in the card's middle.
  rig.engine.input().key(engine::Key::Tab);
  rig.frame();
  rig.seconds(GameManager::kHintSeconds + 0.1f);
  const Vec2 seen = boardPoint(rig, middle(card));
  EXPECT_NEAR(seen.x, 0.5f, 0.6f) << "red's last cells are in column 0";

  // "This colour only" veils the rest of the picture.
  rig.engine.input().key(engine::Key::O);
  rig.frame();
  EXPECT_TRUE(rig.gm->veil->object().active_self());
}

// The text of every 23rd finished colour rises from the bucket; beside the column it would cross
// the card's edge from there, so it rises over the card and stays inside it all the way.
TEST_P(BoardBesideTheColumn, TheAchievementRisesWithinTheCard) {
  BoardRig rig(manyColours());
  rig.prefs.values["numberofColorButtonCompleted"] = 22;
  openAt(rig, GetParam().pixels);
  const Rect card = windowRect(rig, "UI/LastCells");
  rig.gm->paintbucket();  // the 23rd
  engine::Object* text = rig.find("UI/Background/Achievement");
  ASSERT_NE(text, nullptr);
  const float startY = text->position().y;
  for (int step = 0; step < 20 && rig.find("UI/Background/Achievement"); ++step) {
    const Rect r = text->get<engine::RectTransform>()->window_rect();
    EXPECT_TRUE(inside({r.x, r.y}, card) && inside({r.x + r.w, r.y + r.h}, card))
        << "step " << step << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    rig.seconds(0.1f);
    if (step == 15) {
      ASSERT_NE(rig.find("UI/Background/Achievement"), nullptr);
      EXPECT_GT(text->position().y, startY) << "it rises";
    }
  }
  EXPECT_EQ(rig.find("UI/Background/Achievement"), nullptr) << "gone when the rise ends";
}

TEST(BoardLandscape, InPortraitTheAchievementStillRisesFromTheBucket) {
  BoardRig rig(manyColours());
  rig.prefs.values["numberofColorButtonCompleted"] = 22;
  openAt(rig, kPortrait);
  rig.gm->paintbucket();  // the 23rd
  engine::Object* text = rig.find("UI/Background/Achievement");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->position(), rig.gm->paintbucketText->position());
  EXPECT_EQ(text->get<engine::RectTransform>()->pivot(), (Vec2{1, 0.5f}));
  EXPECT_EQ(text->get<engine::Text>()->h_align, engine::HAlign::Right);
}

INSTANTIATE_TEST_SUITE_P(Forms, BoardBesideTheColumn,
                         ::testing::Values(Form{"Small", {960, 540}}, Form{"Wide", {1920, 1080}},
                                           Form{"Square", {1000, 1000}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoardLandscape, ThePaletteIsAGridThatScrollsDownAndARowAgainInPortrait) {
  BoardRig rig(manyColours());
  openAt(rig, {1280, 720});
  auto centreOf = [&rig](int n) {
    return middle(rig.gm->paletteButton(n)->get<engine::RectTransform>()->window_rect());
  };
  EXPECT_NEAR(centreOf(1).y, centreOf(0).y, 0.5f);
  EXPECT_NEAR(centreOf(3).y, centreOf(0).y, 0.5f);
  EXPECT_LT(centreOf(4).y, centreOf(0).y - 10) << "the fifth button starts the next row";
  EXPECT_NEAR(centreOf(4).x, centreOf(0).x, 0.5f);
  const Rect strip = windowRect(rig, "UI/Palette/Strip");
  for (int n = 0; n < 24; ++n) EXPECT_GE(centreOf(n).x, strip.x) << n;

  // The last rows lie below the strip: the wheel brings it up, the board keeps its zoom.
  ASSERT_LT(centreOf(23).y, strip.y) << "the last row lies below the strip";
  const float y0 = centreOf(8).y;
  rig.wheelAt(middle(strip), -2);
  rig.frames(30);
  EXPECT_GT(centreOf(8).y, y0) << "the grid moved up";
  EXPECT_EQ(rig.gm->mainCamera->orthographic_size, rig.gm->initialZoom);

  resize(rig, kPortrait);
  EXPECT_NEAR(centreOf(4).y, centreOf(0).y, 0.5f) << "one row again";
  EXPECT_GT(centreOf(4).x, centreOf(3).x);
}

TEST(BoardLandscape, AResizeWhilePaintingKeepsThePaintingTheViewAndThePortraitLayout) {
  BoardRig rig(fourColours());
  rig.open();
  const std::vector<const char*> parts = {
      "UI/TopIcons/Back", "UI/TopIcons/Zoom", "UI/Progress",  "UI/MiddleIcons/Hint",
      "UI/Palette",       "UI/Palette/Strip", "UI/LastCells", "UI/Backdrop/Left"};
  std::vector<Rect> portrait;
  for (const char* p : parts) portrait.push_back(windowRect(rig, p));
  const Rect button = rig.gm->paletteButton(2)->get<engine::RectTransform>()->window_rect();
  auto caption = [&rig] { return rig.find("UI/TopIcons/Back/Caption")->get<engine::Text>(); };
  const float captionSize = caption()->font_size;

  rig.tap(0, 0);
  rig.wheelAt(rig.cellScreen(2, 1), 1);
  const float size = rig.gm->mainCamera->orthographic_size;
  const Vec3 place = rig.gm->spriteController->position();
  const Vec2 seen = boardPoint(rig, middle(windowRect(rig, "UI/LastCells")));

  // A stroke begins in portrait and ends in landscape.
  rig.press(rig.cellScreen(0, 1));
  rig.frames(33);
  ASSERT_EQ(rig.view().mouseGesture, MouseGesture::consectiveColoring);
  resize(rig, {1920, 1080});
  rig.engine.input().move(rig.cellScreen(0, 2));
  rig.frame();
  rig.release(rig.cellScreen(0, 2));
  for (auto [x, y] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{0, 2}})
    EXPECT_EQ(rig.colorAt(x, y), kRed) << x << "," << y;
  EXPECT_EQ(rig.gm->mainCamera->orthographic_size, size) << "the zoom the user chose";
  EXPECT_EQ(rig.gm->spriteController->position().x, place.x);
  EXPECT_EQ(rig.gm->spriteController->position().y, place.y);
  const Vec2 seenWide = boardPoint(rig, middle(windowRect(rig, "UI/LastCells")));
  EXPECT_NEAR(seenWide.x, seen.x, 1e-3f) << "the card's middle shows the same point";
  EXPECT_NEAR(seenWide.y, seen.y, 1e-3f);

  EXPECT_GT(caption()->font_size, captionSize) << "captions read at the landscape scale";

  resize(rig, {2560, 1440});
  resize(rig, kPortrait);
  EXPECT_EQ(caption()->font_size, captionSize);
  EXPECT_EQ(rig.gm->mainCamera->orthographic_size, size);
  const Vec2 seenBack = boardPoint(rig, middle(windowRect(rig, "UI/LastCells")));
  EXPECT_NEAR(seenBack.x, seen.x, 1e-3f);
  EXPECT_NEAR(seenBack.y, seen.y, 1e-3f);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Rect r = windowRect(rig, parts[i]);
    EXPECT_NEAR(r.x, portrait[i].x, 1e-3f) << parts[i];
    EXPECT_NEAR(r.y, portrait[i].y, 1e-3f) << parts[i];
    EXPECT_NEAR(r.w, portrait[i].w, 1e-3f) << parts[i];
    EXPECT_NEAR(r.h, portrait[i].h, 1e-3f) << parts[i];
  }
  const Rect back = rig.gm->paletteButton(2)->get<engine::RectTransform>()->window_rect();
  EXPECT_NEAR(back.x, button.x, 1e-3f) << "the palette is one row again";
  EXPECT_NEAR(back.y, button.y, 1e-3f);
  EXPECT_EQ(rig.gm->mainCamera->viewport.w, 1.0f);
  EXPECT_EQ(rig.gm->mainCamera->viewport.h, 1.0f);
}

}  // namespace
}  // namespace tessera::testing
