// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <vector>

#include "app/gallery/simple_demo.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace tessera {

// One row of the picture grid: n cells (two, left and right, in a portrait window), at grid
// positions n r to n r + n - 1 of row r, showing the pictures there (GlobalValues::pictureAt).
// Each cell root (child j of the row) carries the cell's button; its child 0 is the
// picture image, named with the picture index, its child 2 the delete control of a camera
// picture, its child 3 the words shown for a camera picture that has no list picture, its
// child 4 the picture's size and colour count (its child 0 the words), its child 5 the progress
// ring of a started picture (child 0 the ring, whose child "Fill" is filled by the share, child 1
// the share in words) and its child 6 the check mark of a finished one.
class CellView : public engine::Component {
 public:
  static constexpr float kCatalogueInset = 25.0f;
  static constexpr float kCameraInset = 8.0f;
  static constexpr std::size_t kDeleteChild = 2;
  static constexpr std::size_t kUnavailableChild = 3;
  static constexpr std::size_t kFactsChild = 4;
  static constexpr std::size_t kProgressChild = 5;
  static constexpr std::size_t kFinishedChild = 6;

  std::vector<engine::Image*> galleryImages;  // one a cell, set in the row template
  // The picture's inset from its cell's edges; camera rows keep 8 once set.
  float offset = kCatalogueInset;

  // Fills the cells of the row numbered data.someText; cells past the last picture hide.
  void SetData(const Data& data);
};

}  // namespace tessera
