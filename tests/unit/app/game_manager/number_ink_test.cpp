// SPDX-License-Identifier: Apache-2.0
// On the board the numbers of dark cells are drawn light while the grey picture shows, and
// dark again on the white card it fades to and on the selected colour's highlight.
#include <gtest/gtest.h>

#include <string>

#include "app/board/board_scan.h"
#include "app/board/number_ink.h"
#include "board_rig.h"
#include "engine/gfx/world_text.h"

namespace tessera::testing {
namespace {

// The bottom line of the number text drawn in `ink`, or "none".
std::string bottomLine(BoardRig& rig, engine::Color ink) {
  for (std::size_t i = 0; i < rig.gm->canvas->child_count(); ++i) {
    engine::Object& o = *rig.gm->canvas->child(i);
    const auto* t = o.get<engine::WorldText>();
    if (o.name() == "Font" && t && t->color == ink)
      return t->line_count() ? std::string(t->line(0)) : std::string();
  }
  return "none";
}

TEST(BoardNumberInk, DarkCellsNumbersAreLightWhileTheGreyShows) {
  // The rig's greys along the bottom row "rrbbyy" run 0.30, 0.35, ... 0.55: light digits on the
  // first four cells, dark ones on the last two.
  BoardRig rig(fourColours());
  rig.open();
  auto* grey = rig.gm->spriteController->get<engine::SpriteRenderer>();
  ASSERT_NE(grey, nullptr);
  const std::string blank = kBlankEntry;
  struct Case {
    float greyAlpha;
    int selected;  // palette number: 0 red, 1 blue, 2 yellow
    std::string dark, light;
  };
  const Case cases[] = {
      {1, 0, "  0    0  " + blank + blank + "  2    2  ",
       blank + blank + "  1    1  " + blank + blank},
      {1, 1, blank + blank + "  1    1    2    2  ", "  0    0  " + blank + blank + blank + blank},
      {0, 1, "  0    0    1    1    2    2  ", blank + blank + blank + blank + blank + blank},
  };
  for (const Case& c : cases) {
    grey->color = {1, 1, 1, c.greyAlpha};
    rig.gm->colorSelection(*rig.gm->paletteButton(c.selected));
    rig.frame();
    EXPECT_EQ(bottomLine(rig, kDarkDigits), c.dark) << c.greyAlpha << " " << c.selected;
    EXPECT_EQ(bottomLine(rig, kLightDigits), c.light) << c.greyAlpha << " " << c.selected;
  }
}

}  // namespace
}  // namespace tessera::testing
