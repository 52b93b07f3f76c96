// SPDX-License-Identifier: Apache-2.0
#include "app/capture/camera_factory.h"

#include "app/audio/music_manager.h"
#include "app/capture/camera_layout.h"

namespace tessera {
namespace {

void click() {
  if (MusicManager::musicController) MusicManager::musicController->click();
}

}  // namespace

// The returned function holds its own copy of the services, so it can run after the caller's
// CaptureServices is gone.
CameraFactory makeCameraFactory(const CaptureServices& services) {
  return [services](engine::Object& host, engine::Object& view) -> CameraControl& {
    const CameraLayout l = buildCameraLayout(view);
    // The handlers below capture this controller by reference, so it must outlive the buttons and
    // slider that call them.
    auto& c = host.add<CameraController>();
    c.services = services;
    c.secondCanvas = &view;
    c.cameraImageParent = l.imageParent;
    c.cameraImage = l.image;
    c.difficultySlider = l.sizeSlider;
    c.switchCameraButton = l.switchCamera;
    c.capturingContainer = l.capturing;
    c.previewContainer = l.previewing;
    c.colourSlider = l.colourSlider;
    c.sizeText = l.sizeText;
    c.colourText = l.colourText;
    c.messageObject = l.message;
    c.messageText = l.messageText;
    // The holder is handed over rather than the button inside it, so hiding it takes away the
    // whole control.
    c.previewButton = l.takeHolder;

    // Preview and Process click themselves; the other two controls click here.
    l.switchButton->on_click.add([&c] {
      click();
      c.SwitchCamera();
    });
    l.take->on_click.add([&c] { c.Preview(); });
    l.retake->on_click.add([&c] {
      click();
      c.StartCapturing();
    });
    l.accept->on_click.add([&c] { c.Process(); });
    // The slider's value is dropped here, as chooseColours takes no argument.
    l.colourSlider->on_value_changed.add([&c](float) { c.chooseColours(); });
    return c;
  };
}

}  // namespace tessera
