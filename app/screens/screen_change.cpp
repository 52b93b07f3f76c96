// SPDX-License-Identifier: Apache-2.0
#include "app/screens/screen_change.h"

namespace tessera {

void openScreen(engine::Engine& engine, std::string_view name) {
  (void)engine.load(name);  // kept as engine.last_error() for the main loop
}

}  // namespace tessera
