// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/gfx/color.h"
#include "engine/scene/component.h"

namespace engine {

// Something a canvas draws: an image, a raw image or a text.
class Graphic : public Component {
 public:
  Color color = Color::white();
  // Whether a press on it lands on the UI (and stops there) rather than passing through.
  bool raycast_target = true;
};

}  // namespace engine
