// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/catalogue/picture_facts.h"
#include "engine/core/translate.h"
#include "engine/gfx/sprite.h"

namespace tessera {

// The state that outlives screen loads: the built-in catalogue, the current selection and the
// picture lists of the list screen. Static members only; every run starts from these values and
// nothing here is persisted.
class GlobalValues {
 public:
  GlobalValues() = delete;

  static constexpr int kCategoryCount = 10;

  static inline bool isCameraSelected = false;
  static inline bool isAmazon = false;
  static inline int32_t numberofScreenOpen = 0;
  static inline const std::array<std::string, kCategoryCount> categories = {
      N_("Animals"), N_("Birds"),       N_("Characters"), N_("Christmas"), N_("Food"),
      N_("Insects"), N_("Sea Animals"), N_("Toys"),       N_("Vehicles"),  N_("Others")};
  static inline const std::array<int32_t, kCategoryCount> totalModels = {127, 52, 57, 104, 35,
                                                                         31,  30, 77, 77,  124};
  static inline std::array<int32_t, kCategoryCount> selectedModelsIndex = {};
  static inline int32_t selectedCameraModelIndex = 0;
  static inline int32_t currentCategory = 0;
  static inline int32_t deleteIdentifier = 0;
  static inline int32_t totalCells = 0;
  static inline int32_t currentModel = 0;
  static inline bool isMusicActive = false;
  static inline float verticalPosition = 1.0f;
  static inline std::vector<std::vector<engine::Sprite>> listofList;
  static inline std::vector<engine::Sprite> cameraList;
  static inline std::vector<int32_t> cameraListTrack;
  // What each picture cell says beside its picture, parallel to listofList and cameraList.
  static inline std::vector<std::vector<PictureFacts>> listFacts;
  static inline std::vector<PictureFacts> cameraFacts;
  // The pictures a filtered catalogue list shows, by grid position; all of them while unset.
  static inline std::optional<std::vector<int32_t>> shownPictures;

  // Appends one empty picture list (and list of facts) per category.
  static void initializeListOfList();
  // Rows of the current picture grid (two pictures per row unless `columns` says otherwise);
  // stores the picture count in totalCells.
  static int32_t requiredDataBlocks(int32_t columns = 2);

  // The picture at grid position `position` of the list on show; -1 past its end.
  static int32_t pictureAt(int32_t position);
  // The facts of picture k of the list on show; null when there are none.
  static PictureFacts* currentFacts(int32_t k);

  // Back to the values a fresh run starts with (tests, and the one-board start-up path).
  static void resetForRun();
};

}  // namespace tessera
