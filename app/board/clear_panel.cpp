// SPDX-License-Identifier: Apache-2.0
#include "app/board/clear_panel.h"

#include "app/board/game_manager.h"
#include "app/screens/ui_kit.h"
#include "engine/core/translate.h"

namespace tessera {

engine::Object& makeClearPanel(engine::Object& ui, GameManager& board) {
  engine::Object& panel = kit::panel(ui, "ClearPanel", {920, 560});  // covers the question under it
  engine::Object& card = *panel.child(0);
  kit::label(card, "Question", _("Clear this painting?"), 50, kit::kInk, {0.5f, 1}, {0, -140},
             {820, 80})
      .font = kit::kBoldFont;
  kit::label(card, "Note", _("A copy is kept in the data folder."), 38, kit::kMuted, {0.5f, 1},
             {0, -240}, {820, 90});  // room for a second line
  // Keep, the answer that loses nothing, is the accent one.
  kit::pillButton(card, "Keep", _("Keep"), true, {0.5f, 0}, {190, 130}, {340, 120},
                  [&board] { board.keepPainting(); });
  kit::pillButton(card, "Clear", C_("painting", "Clear"), false, {0.5f, 0}, {-190, 130}, {340, 120},
                  [&board] { board.no(); });
  return panel;
}

}  // namespace tessera
