// The finished picture is a moment: a line over the picture pops in, and confetti flies over
// the whole window, above the UI, for about three seconds; the bottom bar comes as before.
#include <gtest/gtest.h>

#include "engine/gfx/particles.h"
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

}  // namespace
}  // namespace tessera::testing
