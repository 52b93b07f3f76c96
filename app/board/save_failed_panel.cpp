// SPDX-License-Identifier: Apache-2.0
#include "app/board/save_failed_panel.h"

#include "app/board/game_manager.h"
#include "app/screens/ui_kit.h"
#include "engine/core/translate.h"
#include "engine/ui/text.h"

namespace tessera {

// Builds the panel with its question, its note and two buttons, all placed on the card that is the
// panel's first child. The buttons hand the decision straight to the board, quitWithoutSaving or
// tryAgain, and their callbacks hold it by reference, so the board must still exist whenever one
// of them is pressed.
engine::Object& makeSaveFailedPanel(engine::Object& ui, GameManager& board) {
  engine::Object& panel = kit::panel(ui, "SaveFailedPanel", {960, 600});
  engine::Object& card = *panel.child(0);
  kit::label(card, "Question", _("Could not save your painting"), 50, kit::kInk, {0.5f, 1},
             {0, -120}, {920, 80})
      .font = kit::kBoldFont;
  kit::label(card, "Note", engine::tr(GameManager::kSaveFailedNote), 40, kit::kMuted, {0.5f, 1},
             {0, -250}, {860, 140});
  engine::Object& quit =
      kit::pillButton(card, "Quit", _("Quit without saving"), false, {0.5f, 0}, {-232, 110},
                      {440, 120}, [&board] { board.quitWithoutSaving(); });
  quit.find("Label")->get<engine::Text>()->font_size = 36;  // the longer answer on one line
  kit::pillButton(card, "TryAgain", _("Try again"), true, {0.5f, 0}, {232, 110}, {440, 120},
                  [&board] { board.tryAgain(); });
  return panel;
}

}  // namespace tessera
