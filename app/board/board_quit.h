// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/runtime/engine.h"

namespace tessera {

// The window is closing: true when nothing would be lost; false while a board on screen asks
// what to do with a painting it cannot save.
bool boardMayQuit(engine::Engine& engine);

// The run must end: a board on screen saves, or keeps its painting for the next run.
void endBoard(engine::Engine& engine);

}  // namespace tessera
