#pragma once

#include <array>

#include "app/gallery/simple_demo.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace tessera {

// One row of the picture grid: two cells, pictures 2r (left) and 2r + 1 (right) of row r.
// Each cell root (child 0 or 1 of the row) carries the cell's button; its child 0 is the
// picture image, named with the picture index, its child 2 the delete control of a camera
// picture, and its child 3 the words shown for a camera picture that has no list picture.
class CellView : public engine::Component {
 public:
  static constexpr float kCatalogueInset = 25.0f;
  static constexpr float kCameraInset = 8.0f;
  static constexpr std::size_t kDeleteChild = 2;
  static constexpr std::size_t kUnavailableChild = 3;

  std::array<engine::Image*, 2> galleryImages{};  // set in the row template
  // The picture's inset from its cell's edges; camera rows keep 8 once set.
  float offset = kCatalogueInset;

  // Fills both cells of the row numbered data.someText; cells past the last picture hide.
  void SetData(const Data& data);
};

}  // namespace tessera
