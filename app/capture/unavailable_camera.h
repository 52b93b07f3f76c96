#pragma once

#include "app/capture/camera_control.h"
#include "engine/scene/object.h"

namespace tessera {

// The capture controller of a build without camera support: its view is a card that says so.
// It keeps the states the list relies on (Capturing while the view is open, None once
// stopped) and lists no devices, so the list's back routes work from it unchanged.
class UnavailableCamera final : public CameraControl {
 public:
  // The camera view, shown when capture starts.
  engine::Object* canvas = nullptr;

  void StartCapturing() override;
  void StopCapturing() override { state_ = State::None; }
  void SwitchCamera() override {}  // there is no device to switch to
  State state() const override { return state_; }
  int deviceCount() const override { return 0; }

 private:
  State state_ = State::None;
};

// Adds the controller to `host` and fills `view` (the camera view) with the card.
CameraControl& makeUnavailableCamera(engine::Object& host, engine::Object& view);

}  // namespace tessera
