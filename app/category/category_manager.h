// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>

#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "engine/services/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace tessera {

class KeysOverlay;

// The category screen's controller: one cell per category in a vertical scroll view; a cell
// opens its category's picture list, loading the pictures first on the first visit of a run.
// The scroll position is kept for the run.
class CategoryManager : public engine::Component {
 public:
  // Cells in a grid of this many columns (in a portrait window; the layout sets how many
  // fit in a wider one); the cell template's size sets the pitch.
  static constexpr int kColumns = 2;
  static constexpr engine::Vec2 kCellPitch{500, 560};
  static constexpr float kContentPadding = 40;
  int columns = kColumns;
  engine::Vec2 pitch = kCellPitch;

  // Set in the layout.
  engine::Template cell;  // button root; child 0 an image, children 1 and 2 texts
  // Sizes a cell for the window's form; applied to every cell as it is made.
  std::function<void(engine::Object&)> shapeCell;
  engine::Object* parent = nullptr;  // receives the cells; its parent carries the scroll view
  engine::Object* loadingPanel = nullptr;
  engine::Image* loadingBar = nullptr;   // filled as the loader goes
  engine::Text* loadingCount = nullptr;  // "k / n"
  const engine::Input* input = nullptr;
  KeysOverlay* keysOverlay = nullptr;  // the "?" list of keys, stepped first
  const engine::Resources* resources = nullptr;

  void instantiation();
  // Puts the cells made so far on the grid of `columns` and `pitch`.
  void placeCells();
  // A cell was pressed: its position among its siblings is the category.
  void categorySelection(engine::Object& pressedCell);
  void back();

 protected:
  void start() override;
  void update() override;

 private:
  engine::ScrollView* scrollView() const;
  void saveScrollPosition();
  void showLoadingProgress();
};

}  // namespace tessera
