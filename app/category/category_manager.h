// SPDX-License-Identifier: Apache-2.0
#pragma once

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
  // Cells in a grid of this many columns; the cell template's size sets the pitch.
  static constexpr int kColumns = 2;
  static constexpr engine::Vec2 kCellPitch{500, 560};
  static constexpr float kContentPadding = 40;

  // Set in the layout.
  engine::Template cell;             // button root; child 0 an image, children 1 and 2 texts
  engine::Object* parent = nullptr;  // receives the cells; its parent carries the scroll view
  engine::Object* loadingPanel = nullptr;
  engine::Image* loadingBar = nullptr;   // filled as the loader goes
  engine::Text* loadingCount = nullptr;  // "k / n"
  const engine::Input* input = nullptr;
  KeysOverlay* keysOverlay = nullptr;  // the "?" list of keys, stepped first
  const engine::Resources* resources = nullptr;

  void instantiation();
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
