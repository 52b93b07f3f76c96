// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/gfx/sprite.h"
#include "engine/scene/component.h"
#include "engine/services/resources.h"
#include "engine/services/storage.h"
#include "engine/time/task.h"

namespace tessera {

// The picture library: fills the picture lists of GlobalValues that the picture list shows,
// and deletes camera pictures. It sits on the long-lived music object, so a load started on
// one screen runs to its end across screen changes. Both loads end by opening "Gallery".
class LoadingScript : public engine::Component {
 public:
  // The next catalogue picture to load; 0 while no load runs.
  int32_t currentIndex = 0;

  // Services, set by whoever adds the loader.
  engine::Storage* storage = nullptr;
  const engine::Resources* resources = nullptr;
  // Opens a screen by name; by default the engine's load.
  std::function<void(std::string_view)> loadScreen;
  // Seconds on a steady clock, for the time a frame may spend loading; unset (as offscreen,
  // where every frame must be alike from run to run), each frame loads one file.
  std::function<double()> seconds;
  // A frame loads files for up to this long, and at least one.
  static constexpr double kFrameBudget = 0.004;

  // The loader on the music object, or null before the home screen made it.
  static LoadingScript* instance();

  // Loads the list pictures of GlobalValues::currentCategory from currentIndex on, for up to
  // kFrameBudget a frame (see `seconds`), then opens "Gallery". Does nothing when currentIndex
  // is already at the end.
  void loadAllSprites();
  // Lists the camera pictures (GlobalValues::cameraListTrack, and an entry of cameraList each,
  // not decoded yet), then opens "Gallery".
  void loadAllCameraSprites();
  // Camera picture k of the list, decoded when first asked for (a picture that cannot be read is
  // 1 x 1). Only the kCameraPicturesKept asked for last stay decoded in the list: rows far out
  // of sight give theirs up, and are decoded again when they come back. Empty past the list.
  engine::Sprite cameraPicture(std::size_t k);
  static constexpr std::size_t kCameraPicturesKept = 48;
  // Deletes the camera picture at GlobalValues::deleteIdentifier: its four files and its two
  // list entries. False, with nothing changed, when the picture's greyscale file could not be
  // removed or the index is outside the list.
  bool deleteTextureFromPersistentDataPath();

  // A catalogue load is under way.
  bool loading() const { return loading_; }

  ~LoadingScript() override;

 protected:
  void start() override;

 private:
  engine::Task loadingSprite();
  // Adds catalogue picture currentIndex of `category` to its list.
  void loadOne(int32_t category);
  void openGallery();

  bool loading_ = false;
  // Camera list entries decoded by cameraPicture, the one asked for last at the back.
  std::vector<std::size_t> decoded_;
};

}  // namespace tessera
