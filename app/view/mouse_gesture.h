// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>

namespace tessera {

// What the current press on the board is. The board controller classifies a press (tap, hold to
// paint, gesture); the board view pans while it is a gesture and switches it to one on a pinch or
// a wheel turn. Both sides read and write the same field, CameraHandler::mouseGesture.
enum class MouseGesture : std::int32_t {
  nothing = 0,             // no press, or not classified yet: a release now is a tap
  gesture = 1,             // pan or zoom: nothing is painted until the release
  consectiveColoring = 2,  // hold to paint: the cell under the pointer is painted every frame
};

}  // namespace tessera
