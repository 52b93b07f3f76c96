// SPDX-License-Identifier: Apache-2.0
#include "app/board/board_quit.h"

#include "app/board/game_manager.h"
#include "engine/scene/scene.h"

namespace tessera {

// Finds the GameManager under the scene's root and passes on the question or the order to end;
// without one, quitting is allowed.
bool boardMayQuit(engine::Engine& engine) {
  auto* board = engine.scene().root().get_in_children<GameManager>();
  return !board || board->mayQuit();
}

void endBoard(engine::Engine& engine) {
  if (auto* board = engine.scene().root().get_in_children<GameManager>()) board->onEnd();
}

}  // namespace tessera
