// SPDX-License-Identifier: Apache-2.0
// "Next picture" in the finished state: the next unfinished picture of the same list.
#include "app/board/board_files.h"
#include "app/board/game_manager.h"
#include "app/board/next_picture.h"
#include "app/catalogue/global_values.h"
#include "app/catalogue/storage_layout.h"
#include "app/screens/screen_change.h"
#include "engine/gfx/png_codec.h"

namespace tessera {

bool GameManager::pictureFinished(int position) const {
  std::string progress;
  std::vector<uint8_t> colour;
  if (GlobalValues::isCameraSelected) {
    const int n = cameraFileNumber(GlobalValues::cameraListTrack, position);
    if (n < 0) return true;  // no such picture: never offered
    progress = files::cameraProgress(n);
    if (!storage->exists(progress)) return false;
    colour = storage->read_all(files::cameraColor(n));
  } else {
    progress = files::catalogueProgress(GlobalValues::currentCategory, position);
    if (!storage->exists(progress)) return false;
    colour = resources->load(resources::catalogueColor(GlobalValues::currentCategory, position));
  }
  // Progress is only judged against its picture; a picture that cannot be opened is not offered.
  engine::Texture picture;
  if (colour.empty() || !engine::decode_png(colour, picture).ok()) return true;
  const SavedProgress saved = readProgress(*storage, progress, picture);
  return saved.state == SavedProgress::State::Valid && paintedThrough(saved.layer, picture);
}

void GameManager::offerNextPicture() {
  const int count =
      GlobalValues::isCameraSelected
          ? static_cast<int>(GlobalValues::cameraListTrack.size())
          : GlobalValues::totalModels[static_cast<std::size_t>(GlobalValues::currentCategory)];
  nextPicture_ = nextUnfinished(GlobalValues::currentModel, count,
                                [this](int k) { return pictureFinished(k); });
  if (nextPictureButton) nextPictureButton->set_active(nextPicture_.has_value());
}

void GameManager::nextPicture() {
  if (!nextPicture_ || !isTextureComplete) return;
  playClick();
  if (!saveOrRestore()) return;  // the finished picture is on disk before the next opens
  const int k = *nextPicture_;
  GlobalValues::currentModel = k;
  if (GlobalValues::isCameraSelected)
    GlobalValues::selectedCameraModelIndex = k;
  else
    GlobalValues::selectedModelsIndex[static_cast<std::size_t>(GlobalValues::currentCategory)] = k;
  openScreen(*runtime, "Main");
}

}  // namespace tessera
