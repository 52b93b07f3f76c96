// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/scene/object.h"

namespace tessera {

class GameManager;

// The question asked when the window is closed while the painting cannot be saved: "Try
// again" and "Quit without saving", on a panel that blocks the board below it. Hidden; the
// board opens it. Its card's child "Note" says what happened.
engine::Object& makeSaveFailedPanel(engine::Object& ui, GameManager& board);

}  // namespace tessera
