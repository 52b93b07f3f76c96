// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/scene/component.h"

namespace engine {

// Settings for a whole subtree: its opacity multiplies down through nested groups, and a
// group that is not interactable (or does not block) turns off every control (or every
// press target) below it.
class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocks_raycasts = true;
};

}  // namespace engine
