// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/scene/object.h"

namespace tessera {

class GameManager;

// "Clear this painting?", asked over the resume question before "Start over" clears saved
// progress: Keep goes back to the question, Clear starts afresh.
engine::Object& makeClearPanel(engine::Object& ui, GameManager& board);

}  // namespace tessera
