// SPDX-License-Identifier: Apache-2.0
#include "app/catalogue/global_values.h"

#include <cmath>

namespace tessera {

// Appends without clearing, so a second call needs resetForRun first or the lists double. It has
// to run before loading, since loadOne drops a sprite whose category has no list yet.
void GlobalValues::initializeListOfList() {
  for (std::size_t c = 0; c < totalModels.size(); ++c) listofList.emplace_back();
  listFacts.resize(listofList.size());
}

int32_t GlobalValues::pictureAt(int32_t position) {
  // totalCells is set by requiredDataBlocks, which must run after the list or filter changes. With
  // shownPictures {4, 9}, position 1 gives picture 9 and position 2 gives -1.
  if (position < 0 || position >= totalCells) return -1;
  if (isCameraSelected || !shownPictures) return position;
  const auto p = static_cast<std::size_t>(position);
  return p < shownPictures->size() ? (*shownPictures)[p] : -1;
}

PictureFacts* GlobalValues::currentFacts(int32_t k) {
  if (k < 0) return nullptr;
  const auto i = static_cast<std::size_t>(k);
  if (isCameraSelected) return i < cameraFacts.size() ? &cameraFacts[i] : nullptr;
  // A negative category becomes a huge index here and fails the size check. The returned pointer
  // goes stale once the facts vector is resized or erased from.
  const auto c = static_cast<std::size_t>(currentCategory);
  if (c >= listFacts.size() || i >= listFacts[c].size()) return nullptr;
  return &listFacts[c][i];
}

int32_t GlobalValues::requiredDataBlocks(int32_t columns) {
  const std::size_t n = isCameraSelected ? cameraList.size()
                        : shownPictures  ? shownPictures->size()
                                         : static_cast<std::size_t>(totalModels[currentCategory]);
  totalCells = static_cast<int32_t>(n);
  // Integer division rounded up: 7 pictures in 3 columns give (7 + 2) / 3 = 3 rows. The two-column
  // path gives ceil(3.5) = 4.
  if (columns > 2) return (totalCells + columns - 1) / columns;
  // The product is a 32-bit float on purpose: that is the rounding the grid relies on.
  const float half = static_cast<float>(totalCells) * 0.5f;
  return static_cast<int32_t>(std::ceil(half));
}

void GlobalValues::resetForRun() {
  isCameraSelected = false;
  isAmazon = false;
  numberofScreenOpen = 0;
  selectedModelsIndex = {};
  selectedCameraModelIndex = 0;
  currentCategory = 0;
  deleteIdentifier = 0;
  totalCells = 0;
  currentModel = 0;
  isMusicActive = false;
  verticalPosition = 1.0f;
  // The outer lists go too, so initializeListOfList has to run again before a category is loaded.
  listofList.clear();
  cameraList.clear();
  cameraListTrack.clear();
  listFacts.clear();
  cameraFacts.clear();
  shownPictures.reset();
}

}  // namespace tessera
