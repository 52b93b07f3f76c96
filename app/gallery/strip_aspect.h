// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/scene/component.h"

namespace tessera {

// Keeps the texels of the raw image on its object square however wide its element is, by
// showing as much of the (repeating) texture across as its height allows.
class StripAspect : public engine::Component {
 protected:
  void update() override;
};

}  // namespace tessera
