// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>

#include "app/capture/camera_control.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/services/preferences.h"
#include "engine/services/resources.h"
#include "engine/services/url_opener.h"

namespace tessera {

// Adds the screen's capture controller to `host` (the main camera object) and fills `view`,
// the camera view it shows when capture starts.
using CameraFactory = std::function<CameraControl&(engine::Object& host, engine::Object& view)>;

// What the picture list screen works with; all of it outlives the screen.
struct GalleryServices {
  const engine::Input* input = nullptr;  // the back key
  engine::Preferences* preferences = nullptr;
  const engine::Resources* resources = nullptr;  // the background pattern
  engine::UrlOpener* urlOpener = nullptr;        // the store page
  CameraFactory makeCamera;                      // empty: a camera view that says it is missing
};

// Registers the picture list as the screen "Gallery".
void registerGalleryScreen(engine::Engine& engine, const GalleryServices& services);

}  // namespace tessera
