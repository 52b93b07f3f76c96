// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/scene/component.h"

namespace tessera {

// Drifts the raw image on its own object sideways: 0.03 of the texture's width a second,
// for as long as the object exists. The image should repeat horizontally.
class Scrolback : public engine::Component {
 public:
  static constexpr float kSpeed = 0.03f;

 protected:
  void update() override;
};

}  // namespace tessera
