// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "app/capture/camera_control.h"
#include "engine/scene/object.h"

namespace tessera {

// The capture controller of a build without camera support: its view is a card that says so.
// With nothing to capture its state is always None, and it lists no devices, so the list's
// back routes work from it unchanged.
class UnavailableCamera final : public CameraControl {
 public:
  // The camera view, shown when capture starts.
  engine::Object* canvas = nullptr;

  void StartCapturing() override;
  void StopCapturing() override {}
  void SwitchCamera() override {}  // there is no device to switch to
  State state() const override { return State::None; }
  int deviceCount() const override { return 0; }
};

// Adds the controller to `host` and fills `view` (the camera view) with the card.
CameraControl& makeUnavailableCamera(engine::Object& host, engine::Object& view);

}  // namespace tessera
