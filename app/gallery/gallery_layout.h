// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text.h"

namespace tessera {

// The picture list's objects at the 1080 x 1920 reference, without behaviour: the screen
// (gallery_screen.cpp) adds the controllers and binds the controls.
//
// Under the UI root "Canvas", in this order (the loading indicator must be child 3):
//   0 Background  the warm colour and the drifting strip behind the top bar
//   1 Content     the grid, the hint (galleryObject), the camera button (cameraObject), what
//                 to do while there are no camera pictures (Empty), and the camera view (canvas)
//   2 TopBar      the back button and the title
//   3 Loading     shown while the board loads (hidden)
//   4 RatingPanel, 5 DeletePanel, 6 Toast
struct GalleryLayout {
  engine::Object* mainCamera = nullptr;  // holds the screen's controllers
  engine::Object* canvas = nullptr;      // the UI root, named "Canvas"
  engine::RawImage* strip = nullptr;     // the drifting background
  engine::Object* grid = nullptr;        // the scroll list's object
  engine::RecyclingList* list = nullptr;
  engine::Object* hint = nullptr;  // galleryObject
  // The filter chips under the hint, in kListFilters order (hidden for camera pictures).
  engine::Object* filters = nullptr;
  std::array<engine::Button*, 4> filterChips{};
  engine::Object* newPicture = nullptr;  // cameraObject, hidden
  engine::Object* empty = nullptr;       // no pictures yet: what to do, hidden
  engine::Object* cameraView = nullptr;  // hidden
  engine::Object* gridArea = nullptr;    // the grid's column, with its scroll bar
  engine::Object* topBar = nullptr;
  engine::Object* loading = nullptr;
  engine::Object* ratingPanel = nullptr;
  engine::Object* deletePanel = nullptr;
  engine::Button* back = nullptr;
  engine::Button* capture = nullptr;     // in newPicture
  engine::Button* openCamera = nullptr;  // in empty
  engine::Button* rateNow = nullptr;
  engine::Button* notNow = nullptr;
  engine::Button* deleteYes = nullptr;
  engine::Button* deleteKeep = nullptr;
};

// One row of the grid: square cells side by side ("Left" and "Right" when there are two). A
// cell root carries the card and the button; child 0 is the picture (stretched, inset by the
// cell view), child 1 the card's outline, child 2 the delete control (hidden).
struct GridRow {
  engine::Object* root = nullptr;
  std::vector<engine::Object*> cells;
  std::vector<engine::Image*> pictures;
  std::vector<engine::Button*> deletes;
};

// The grid is drawn this many times larger than its units, so that two cells of a 190-unit
// row span the screen's width.
inline constexpr float kGridScale = 1080.0f / 380.0f;

// How the list lays out in a window: the phone's two columns in a portrait window; in a wide
// one, as many columns as fit, drawn at a scale that keeps the cells' words readable.
struct GalleryForm {
  bool wide = false;
  int columns = 2;
  float gridScale = kGridScale;
  bool operator==(const GalleryForm&) const = default;
};
GalleryForm galleryForm(const engine::Canvas& canvas);
// Moves and sizes the list's objects for `form`; the grid's rows follow from its columns.
void applyGalleryForm(const GalleryLayout& layout, const GalleryForm& form);

GalleryLayout buildGalleryLayout(engine::Object& root, const std::string& title,
                                 std::shared_ptr<engine::Texture> background);
GridRow buildGridRow(engine::Object& parent, int columns = 2);

}  // namespace tessera
