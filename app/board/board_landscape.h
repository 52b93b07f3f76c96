// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/gfx/camera_component.h"
#include "engine/scene/object.h"

namespace tessera {

// Lays the board out for the window it has, now and after every resize: in portrait as its
// builders made it; in a landscape or square window the picture's card takes the height of the
// window's left part under the top bar, and a side column holds the progress, the hint and the
// bucket, and the palette as a grid of buttons that scrolls down. The camera's viewport follows
// the card, so the view (its size and the picture's place, the zoom the user chose) is kept
// across every change and the picture fits the card on reset view. Call it once the board's
// parts are built, with the canvas's object.
void addBoardLayouts(engine::Object& ui, engine::CameraComponent& camera);

}  // namespace tessera
