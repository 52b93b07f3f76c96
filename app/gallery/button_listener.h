// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/screens.h"
#include "engine/time/task.h"

namespace tessera {

// Opens the picture of a pressed grid cell on the board, and asks to delete a camera
// picture from its cell's delete control. Both read the picture index from the name of the
// cell's child 0, the picture image.
class ButtonListener : public engine::Component {
 public:
  static constexpr std::size_t kLoadingChild = 3;  // of the object named "Canvas"

  engine::Object* loadingObject = nullptr;
  engine::ScreenLoad async;

  // `cell` is the cell root whose button was pressed. Ignored while a screen load is pending,
  // so a second press never opens a second picture.
  void buttonClick(engine::Object& cell);
  // `control` is the delete control (a child of the cell root) that was pressed.
  void openDeletePanel(engine::Object& control);

 private:
  engine::Task loadPanel();
};

}  // namespace tessera
