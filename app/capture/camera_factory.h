// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "app/capture/camera_controller.h"
#include "app/gallery/gallery_screen.h"

namespace tessera {

// The picture list's capture controller for a platform with cameras (or without any: the view
// then says so and takes dropped photos): fills the camera view, adds the controller to the
// main camera object and binds the view's controls to it.
CameraFactory makeCameraFactory(const CaptureServices& services);

}  // namespace tessera
