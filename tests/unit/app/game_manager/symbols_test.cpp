// SPDX-License-Identifier: Apache-2.0
// The "Symbols" setting as the board reads it when it opens: marks beside the numbers on the
// cells and on the palette buttons when on, the plain numbers when off.
#include <gtest/gtest.h>

#include <string>

#include "app/board/board_scan.h"
#include "app/board/board_widgets.h"
#include "board_rig.h"
#include "engine/gfx/marks.h"
#include "engine/gfx/world_text.h"

namespace tessera::testing {
namespace {

// Every line of every number text, side by side.
std::string numberTexts(BoardRig& rig) {
  std::string all;
  for (std::size_t i = 0; i < rig.gm->canvas->child_count(); ++i) {
    engine::Object& o = *rig.gm->canvas->child(i);
    if (const auto* t = o.get<engine::WorldText>(); o.name() == "Font" && t) all += t->text();
  }
  return all;
}

TEST(BoardSymbols, CellsAndButtonsWearTheMarksOnlyWhenTheSettingIsOn) {
  for (const bool on : {false, true}) {
    BoardRig rig(fourColours());
    if (on) rig.prefs.values["IsSymbolsOn"] = 1;
    rig.open();
    rig.frame();
    const std::string texts = numberTexts(rig);
    for (int n = 0; n < 3; ++n) {
      const std::string mark(1, engine::marks::byte_of(static_cast<std::size_t>(n)));
      const std::string marked = " " + mark + std::to_string(n) + " ";
      EXPECT_EQ(texts.find(marked) != std::string::npos, on) << n << " on " << on;
      std::string plain;
      appendNumberEntry(plain, n);
      EXPECT_EQ(texts.find(plain) != std::string::npos, !on) << n << " on " << on;
      const std::string label = widgets::text(*rig.gm->paletteButton(n)->child(0));
      EXPECT_EQ(label,
                (on ? engine::marks::utf8(static_cast<std::size_t>(n)) : "") + std::to_string(n))
          << on;
    }
  }
}

}  // namespace
}  // namespace tessera::testing
