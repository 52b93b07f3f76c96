// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/services/resources.h"

namespace tessera {

// What the category screen works with; all of it outlives the screen.
struct CategoryServices {
  const engine::Input* input = nullptr;
  const engine::Resources* resources = nullptr;
};

// Registers the category screen as "Category".
void registerCategoryScreen(engine::Engine& engine, const CategoryServices& services);

}  // namespace tessera
