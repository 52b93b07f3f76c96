// SPDX-License-Identifier: Apache-2.0
// The finished picture is a moment: a line over the picture pops in, and confetti flies over
// the whole window, above the UI, for about three seconds; the bottom bar comes as before.
#include <gtest/gtest.h>

#include "app/board/next_picture.h"
#include "engine/gfx/particles.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/unit/app/game_manager/board_rig.h"

namespace tessera::testing {
namespace {

TEST(GameManagerFinished, ConfettiOverTheWholeWindowForAboutThreeSeconds) {
  BoardRig rig(fourColours());
  rig.open();
  for (int i = 0; i < 4; ++i) rig.gm->paintbucket();
  ASSERT_TRUE(rig.gm->isTextureComplete);

  engine::Object& moment = *rig.gm->confeti;
  EXPECT_TRUE(moment.active_self());
  const auto* line = moment.get_in_children<engine::Text>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text, "Finished!");
  const auto* pieces = moment.get_in_children<engine::Particles>();
  ASSERT_NE(pieces, nullptr);
  EXPECT_EQ(pieces->space, engine::Particles::Space::Window) << "drawn over the UI";
  EXPECT_GE(pieces->pieces().size(), 200u);

  // A window of 1080 x 1920 is 56.25 units wide in window space, 100 high.
  const float halfWidth = 50.0f * 1080 / 1920;
  auto count = [&](auto&& where) {
    int n = 0;
    for (const auto& p : pieces->pieces()) n += where(p.position) ? 1 : 0;
    return n;
  };
  auto inWindow = [&](engine::Vec2 p) { return std::abs(p.x) < halfWidth && std::abs(p.y) < 50; };
  rig.seconds(0.9f);
  EXPECT_EQ(moment.local_scale(), (engine::Vec3{1, 1, 1})) << "the line has popped in";
  for (float at : {1.2f, 2.4f}) {
    rig.seconds(at - (at == 1.2f ? 0.9f : 1.2f));
    SCOPED_TRACE("at " + std::to_string(at) + " s");
    // In every quarter of the window, and beyond the board's card above and below it.
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f})
        EXPECT_GT(
            count([&](engine::Vec2 p) { return inWindow(p) && p.x * sx > 0 && p.y * sy > 0; }), 5)
            << "quarter " << sx << ", " << sy;
    EXPECT_GT(count([&](engine::Vec2 p) { return inWindow(p) && p.y > 30; }), 5);
    EXPECT_GT(count([&](engine::Vec2 p) { return inWindow(p) && p.y < -30; }), 5);
  }
  rig.seconds(3.6f - 2.4f);
  EXPECT_TRUE(pieces->pieces().empty()) << "the moment is over";
  EXPECT_TRUE(moment.active_self()) << "the line stays";
  EXPECT_EQ(rig.gm->bottomIcons->local_scale(), (engine::Vec3{1, 1, 1}));
}

// The time-lapse's progress pill, which shows while a finished picture's video is made, stays
// clear of "Finished!" at the window sizes the layout suits.
TEST(GameManagerFinished, TheTimelapsePillLeavesFinishedInView) {
  for (const engine::Vec2 window :
       {engine::Vec2{1080, 1920}, engine::Vec2{400, 700}, engine::Vec2{960, 540}}) {
    BoardRig rig(fourColours());
    rig.engine.ui().set_window_size(window);
    rig.open();
    for (int i = 0; i < 4; ++i) rig.gm->paintbucket();
    rig.seconds(1);
    const auto rectOf = [&rig](const char* path) {
      engine::Object* o = rig.find(path);
      EXPECT_NE(o, nullptr) << path;
      return o ? o->get<engine::RectTransform>()->window_rect() : engine::Rect{};
    };
    const engine::Rect pill = rectOf("UI/Timelapse/Progress");
    const engine::Rect line = rectOf("UI/Finished");
    const bool apart = pill.y >= line.y + line.h || line.y >= pill.y + pill.h ||
                       pill.x >= line.x + line.w || line.x >= pill.x + pill.w;
    EXPECT_TRUE(apart) << window.x << " x " << window.y;
  }
}

// "Next picture": picture 1 of the list is finished on disk, picture 2 has a painting under way
// that is not, so finishing picture 0 offers picture 2, saving picture 0 on the way.
TEST(GameManagerFinished, NextPictureOpensTheNextUnfinishedPictureOfTheList) {
  BoardRig rig(fourColours());
  const Art art = fourColours();
  for (int k : {1, 2})
    rig.resources.files["List/0/Color/" + std::to_string(k)] = png(art.texture());
  rig.resources.files["List/0/Grey/2"] = png(art.grey());
  rig.storage.files["List/0/1c.png"] = png(art.texture());  // every cell painted
  engine::Texture started(art.width(), art.height());
  started.set_pixel(0, 0, kRed);
  rig.storage.files["List/0/2c.png"] = png(started);
  rig.open();
  engine::Object* next = rig.gm->nextPictureButton;
  ASSERT_NE(next, nullptr);
  rig.gm->done(true);  // a preview offers nothing
  EXPECT_FALSE(next->active_self());
  rig.gm->back();
  for (int i = 0; i < 4; ++i) rig.gm->paintbucket();
  ASSERT_TRUE(rig.gm->isTextureComplete);
  ASSERT_TRUE(next->active_self());
  rig.seconds(1.2f);  // the bottom bar has slid in
  rig.tapAt(rig.centreOf("UI/BottomIcons/NextPicture"));
  rig.frame();
  EXPECT_EQ(GlobalValues::currentModel, 2);
  EXPECT_EQ(GlobalValues::selectedModelsIndex[0], 2);
  ASSERT_TRUE(rig.hasFile(BoardRig::kProgress)) << "the finished picture is saved first";
  EXPECT_TRUE(paintedThrough(decoded(rig.storage.files[BoardRig::kProgress]), art.texture()));
  auto* board = rig.engine.scene().root().get_in_children<GameManager>();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->fileName, "List/0/2c.png") << "the board opened again, on picture 2";
  EXPECT_TRUE(board->resumePanel->active_self()) << "which asks about its painting";
}

TEST(NextPicture, IsTheFirstUnfinishedAfterTheCurrentWrappingRound) {
  const struct {
    int current, count;
    std::vector<bool> finished;
    std::optional<int> next;
  } cases[] = {
      {0, 4, {false, false, false, false}, 1},
      {0, 4, {false, true, false, false}, 2},
      {2, 4, {false, true, false, true}, 0},            // wraps
      {1, 4, {true, false, true, true}, std::nullopt},  // only the current one is left
      {0, 1, {false}, std::nullopt},
      {0, 0, {}, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(nextUnfinished(c.current, c.count,
                             [&](int k) { return c.finished[static_cast<std::size_t>(k)]; }),
              c.next)
        << c.current << " of " << c.count;
}

TEST(NextPicture, APictureIsPaintedThroughWhenEveryNumberedCellIs) {
  const engine::Texture picture = fourColours().texture();
  EXPECT_TRUE(paintedThrough(picture, picture));
  engine::Texture layer = picture;
  layer.set_pixel(0, 0, engine::Color::clear());
  EXPECT_FALSE(paintedThrough(layer, picture)) << "one cell left";
  layer = picture;
  layer.set_pixel(1, 1, engine::Color::white());  // an unnumbered cell: not counted
  EXPECT_TRUE(paintedThrough(layer, picture));
  EXPECT_FALSE(paintedThrough(engine::Texture(3, 3), picture)) << "another size";
}

}  // namespace
}  // namespace tessera::testing
