// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string_view>

#include "engine/runtime/engine.h"

namespace tessera {

// Asks for screen `name` at the end of the frame. A screen that cannot load is kept as the
// engine's last error, which the main loop reports, and the current screen stays: callers
// have nothing more to do about it.
void openScreen(engine::Engine& engine, std::string_view name);

}  // namespace tessera
