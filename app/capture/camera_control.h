// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/scene/component.h"

namespace tessera {

// What the picture list asks of the capture controller on its screen. The controller shows
// its camera view when capture starts; the list hides it again when it leaves that view.
class CameraControl : public engine::Component {
 public:
  enum class State { None = 0, Capturing = 1, Previewing = 2 };

  // Opens the live camera (also from a preview: back to the live picture).
  virtual void StartCapturing() = 0;
  virtual void StopCapturing() = 0;
  // Moves on to the next camera device.
  virtual void SwitchCamera() = 0;
  virtual State state() const = 0;
  // Camera devices the platform lists.
  virtual int deviceCount() const = 0;
};

}  // namespace tessera
