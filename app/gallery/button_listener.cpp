// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/button_listener.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "app/audio/music_manager.h"
#include "app/catalogue/global_values.h"
#include "app/gallery/list_manager.h"
#include "engine/gfx/camera_component.h"
#include "engine/runtime/engine.h"

namespace tessera {
namespace {

// The picture index a cell's picture image is named with.
std::optional<int32_t> pictureIndex(const engine::Object* cell) {
  const engine::Object* image = cell ? cell->child(0) : nullptr;
  if (!image) return std::nullopt;
  const std::string_view s = image->name();
  int32_t k = -1;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), k);
  // The name must be a number from end to end: "12" gives 12, while "12a" or an empty name gives
  // nothing.
  if (ec != std::errc{} || end != s.data() + s.size() || k < 0) return std::nullopt;
  return k;
}

void click() {
  if (MusicManager::musicController) MusicManager::musicController->click();
}

}  // namespace

void ButtonListener::buttonClick(engine::Object& cell) {
  // Once a screen change is pending, a second press must not alter the chosen picture that the
  // next screen will read.
  if (engine().screens().load_pending()) return;
  const std::optional<int32_t> k = pictureIndex(&cell);
  if (!k) return;
  click();
  GlobalValues::currentModel = *k;
  const auto c = static_cast<std::size_t>(GlobalValues::currentCategory);
  // The choice is also remembered by source: one index for the camera list and one for each
  // catalogue category, written only when the category is in range.
  if (GlobalValues::isCameraSelected)
    GlobalValues::selectedCameraModelIndex = *k;
  else if (c < GlobalValues::selectedModelsIndex.size())
    GlobalValues::selectedModelsIndex[c] = *k;
  // Must be set before the task starts, because loadPanel finds the indicator through it.
  loadingObject = scene().find("Canvas");
  engine().start(object(), loadPanel());
}

// Shows the indicator, starts the load and then checks it once a frame. On success the indicator
// stays up until the screen changes; only a failed load hides it again, so the user can press
// another cell.
engine::Task ButtonListener::loadPanel() {
  engine::Object* indicator = loadingObject ? loadingObject->child(kLoadingChild) : nullptr;
  if (indicator) indicator->set_active(true);
  async = engine().load_async("Main");
  while (!async.is_done()) {
    // A load that can never happen (no such screen, or another load took its place) would
    // leave the screen waiting behind the indicator for ever.
    if (async.failed()) {
      if (indicator) indicator->set_active(false);
      co_return;
    }
    // Gives the frame back to the engine; without this the loop would spin and the load could not
    // advance.
    co_await engine::next_frame();
  }
}

void ButtonListener::openDeletePanel(engine::Object& control) {
  // The control is a direct child of the cell, so its parent is the object whose first child
  // carries the index.
  const std::optional<int32_t> k = pictureIndex(control.parent());
  if (!k) return;
  // Stored before the panel opens, as this index is what the later deletion works from.
  GlobalValues::deleteIdentifier = *k;
  engine::CameraComponent* camera = engine::main_camera(scene());
  if (auto* list = camera ? camera->object().get<ListManager>() : nullptr) list->openDeletePanel();
}

}  // namespace tessera
