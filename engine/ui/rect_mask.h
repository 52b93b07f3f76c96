// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/scene/component.h"

namespace engine {

// Clips its element's subtree to the element's rectangle, for drawing and for presses alike;
// a scroll view's viewport carries one.
class RectMask final : public Component {};

}  // namespace engine
