// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/board/palette_layout.h"
#include "board_rig.h"
#include "engine/ui/canvas.h"

namespace tessera::testing {
namespace {

// One row of n colours, each met once: palette numbers 0..n-1 from left to right.
Art colourRow(int n) {
  Art art;
  art.rows = {std::string()};
  for (int i = 0; i < n; ++i) {
    const char cell = static_cast<char>('A' + i);
    art.rows[0] += cell;
    art.legend[cell] = {static_cast<float>(i % 3) / 2, static_cast<float>(i / 3 % 3) / 2,
                        static_cast<float>(i / 9 % 3) / 2, 1};
  }
  return art;
}

struct PlacementCase {
  const char* name;
  int colours;
  engine::Vec2 window;
  bool resumed;  // the palette is built after the resume panel's answer, frames after set-up
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
  *os << c.name;
}

class PalettePlacement : public ::testing::TestWithParam<PlacementCase> {};

// Every button sits one spacing after the one before it, in palette order, from the row's left
// edge (in a landscape window, the grid's rows from its top-left corner), and the row is exactly
// as wide as its buttons, whatever the window and whenever the palette is made.
TEST_P(PalettePlacement, ButtonsSitInPaletteOrderAndTheRowFitsThem) {
  const PlacementCase& c = GetParam();
  BoardRig rig(colourRow(c.colours));
  rig.engine.ui().set_window_size(c.window);
  if (c.resumed) {
    engine::Texture saved(c.colours, 1);
    saved.set_pixel(0, 0, rig.art.legend.at('A'));  // colour 0 finished
    rig.storage.files[BoardRig::kProgress] = png(saved);
  }
  rig.open();
  if (c.resumed) {
    rig.frames(3);
    ASSERT_EQ(rig.gm->colorButtonList->child_count(), 0u) << "nothing before the answer";
    rig.gm->yes();
  }
  rig.frames(2);

  engine::Object& row = *rig.gm->colorButtonList;
  ASSERT_EQ(row.child_count(), static_cast<std::size_t>(c.colours));
  const auto* layout = row.get<PaletteLayout>();
  ASSERT_NE(layout, nullptr);
  const float scale = rig.find("UI")->get<engine::Canvas>()->scale();
  const engine::Rect rowRect = row.get<engine::RectTransform>()->window_rect();
  const bool landscape = !engine::Canvas::portrait_window(c.window);
  EXPECT_EQ(layout->columns(), landscape ? 4u : 0u);
  const int across = landscape ? 4 : c.colours;
  EXPECT_NEAR(rowRect.w, (layout->margin * 2 + layout->spacing * (across - 1)) * scale, 0.01f);
  for (int i = 0; i < c.colours; ++i) {
    engine::Object* button = rig.gm->paletteButton(i);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->sibling_index(), i);
    const engine::Rect r = button->get<engine::RectTransform>()->window_rect();
    const int column = i % across, line = i / across;
    EXPECT_NEAR(r.x + r.w / 2 - rowRect.x, (layout->margin + layout->spacing * column) * scale,
                0.01f)
        << "button " << i;
    const float rowY =
        landscape ? rowRect.y + rowRect.h - (layout->margin + layout->spacing * line) * scale
                  : rowRect.y + rowRect.h / 2;
    EXPECT_NEAR(r.y + r.h / 2, rowY, 0.01f) << "button " << i;
    const float size = 120 * scale * (button == rig.gm->currentColorButton ? 0.85f : 1.0f);
    EXPECT_NEAR(r.w, size, 0.01f) << "button " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Palettes, PalettePlacement,
    ::testing::Values(PlacementCase{"OneColour", 1, {540, 960}, false},
                      PlacementCase{"FourColours", 4, {540, 960}, false},
                      PlacementCase{"TwelveColoursPastTheBar", 12, {1080, 1920}, false},
                      PlacementCase{"TwelveColoursInAWideWindow", 12, {1920, 1080}, false},
                      PlacementCase{"TwelveColoursMadeAfterResuming", 12, {540, 960}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessera::testing
