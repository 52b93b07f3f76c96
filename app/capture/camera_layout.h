// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace tessera {

// The camera view's objects at the 1080 x 1920 reference, without behaviour (camera_factory.cpp
// binds them). Under the view, which fills the screen below the top bar:
//   Card          the white card with the picture (ImageParent/CameraImage) and the message
//                 shown while there is no picture yet (Message)
//   SizeRow       "Size", the size slider and the picture size ("75 x 75")
//   Capturing     switch camera (hidden unless there are two cameras), take, and the drop hint
//   Previewing    "Colours", the colour slider and its count, retake and accept (hidden)
struct CameraLayout {
  engine::RectTransform* imageParent = nullptr;
  engine::RawImage* image = nullptr;
  engine::Object* message = nullptr;
  engine::Text* messageText = nullptr;
  engine::Slider* sizeSlider = nullptr;
  engine::Text* sizeText = nullptr;
  engine::Object* capturing = nullptr;
  engine::Object* switchCamera = nullptr;  // the holder, shown with two or more cameras
  engine::Button* switchButton = nullptr;
  engine::Object* takeHolder = nullptr;  // hidden while there is nothing to take
  engine::Button* take = nullptr;
  engine::Object* previewing = nullptr;
  engine::Slider* colourSlider = nullptr;
  engine::Text* colourText = nullptr;
  engine::Button* retake = nullptr;
  engine::Button* accept = nullptr;
};

CameraLayout buildCameraLayout(engine::Object& view);

}  // namespace tessera
