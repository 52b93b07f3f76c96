// SPDX-License-Identifier: Apache-2.0
#include "app/category/category_manager.h"

#include <memory>
#include <string>

#include "app/audio/music_manager.h"
#include "app/catalogue/finished_count.h"
#include "app/catalogue/global_values.h"
#include "app/catalogue/loading_script.h"
#include "app/catalogue/storage_layout.h"
#include "app/screens/keys_overlay.h"
#include "app/screens/screen_change.h"
#include "engine/core/translate.h"
#include "engine/gfx/png_codec.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace tessera {
namespace {

// Runs the category screen: it makes a cell for each category, places the cells on a grid and
// reacts to presses and the back key. A press stores the category in GlobalValues, raises the
// loading panel and then either opens the picture list at once or hands over to the long-lived
// loader, which opens it when done. While the panel is up, further presses and the back key are
// ignored and each update only refreshes the count. The scroll position is kept in GlobalValues,
// so it outlives this component.
void click() {
  if (MusicManager::musicController) MusicManager::musicController->click();
}

std::optional<engine::Sprite> categoryPicture(const engine::Resources* resources, int c) {
  if (!resources) return std::nullopt;
  const auto bytes = resources->load(resources::categoryPicture(c));
  auto texture = std::make_shared<engine::Texture>();
  if (bytes.empty() || !engine::decode_png(bytes, *texture).ok()) return std::nullopt;
  texture->set_filter(engine::Filter::Point);  // pixel art stays sharp at any size
  return engine::Sprite::whole(std::move(texture));
}

}  // namespace

// The cells come first: placeCells sets the content height, and the normalized position is a share
// of the scrolling range that follows from it.
void CategoryManager::start() {
  instantiation();
  if (engine::ScrollView* view = scrollView())
    view->set_vertical_normalized_position(GlobalValues::verticalPosition);
}

engine::ScrollView* CategoryManager::scrollView() const {
  return parent && parent->parent() ? parent->parent()->get<engine::ScrollView>() : nullptr;
}

void CategoryManager::instantiation() {
  if (!parent || !cell) return;
  const int count = static_cast<int>(GlobalValues::categories.size());
  LoadingScript* loader = LoadingScript::instance();
  // Creation order matters: categorySelection takes a cell's sibling index as its category, so the
  // cells must be the parent's only children and stay in this order.
  for (int c = 0; c < count; ++c) {
    engine::Object& copy = cell.instantiate(*parent);
    if (shapeCell) shapeCell(copy);
    if (auto* button = copy.get<engine::Button>()) {
      button->main_action = c == 0;  // where the keys start
      // The handler holds the cell weakly, so a click arriving after the cell is gone does
      // nothing.
      button->on_click.add([this, weak = copy.weak()] {
        if (engine::Object* o = weak.get()) categorySelection(*o);
      });
    }
    if (engine::Object* picture = copy.child(0))
      if (auto* image = picture->get<engine::Image>())
        image->sprite = categoryPicture(resources, c);
    if (engine::Object* name = copy.child(1))
      if (auto* text = name->get<engine::Text>())
        text->text = engine::tr(GlobalValues::categories[static_cast<std::size_t>(c)]);
    // The count needs the loader's storage; without a loader the text stays as the template made
    // it. totalModels must have an entry for each category, as it is indexed unchecked.
    if (engine::Object* finished = copy.child(2))
      if (auto* text = finished->get<engine::Text>(); text && loader && loader->storage)
        text->text = engine::format(_("%1$d / %2$d finished"),
                                    finishedPictures(*loader->storage, resources, c),
                                    GlobalValues::totalModels[static_cast<std::size_t>(c)]);
  }
  placeCells();
}

void CategoryManager::placeCells() {
  if (!parent) return;
  const auto cells = parent->children();
  const int count = static_cast<int>(cells.size());
  // Rounds up so that a part-filled last row gets its height: 5 cells in 2 columns make (5 + 1) /
  // 2 = 3 rows, and at a pitch of 560 the content is 80 + 1680 = 1760 high. columns must be at
  // least 1.
  const int rows = (count + columns - 1) / columns;
  if (auto* content = parent->get<engine::RectTransform>())
    content->set_size({content->size().x, kContentPadding * 2 + pitch.y * float(rows)});
  for (int c = 0; c < count; ++c)
    if (auto* r = cells[static_cast<std::size_t>(c)]->get<engine::RectTransform>()) {
      // Centres the columns on zero: two columns give -0.5 and 0.5, three give -1, 0 and 1.
      const float column = float(c % columns) - float(columns - 1) / 2;
      // The half puts the anchor point in the middle of its row. Cell 3 of a two-column grid with
      // pitch 500 x 560 lands at x = 250, y = -40 - 560 * 1.5 = -880.
      r->set_anchored_position(
          {column * pitch.x, -kContentPadding - pitch.y * (float(c / columns) + 0.5f)});
    }
}

void CategoryManager::saveScrollPosition() {
  if (engine::ScrollView* view = scrollView())
    GlobalValues::verticalPosition = view->vertical_normalized_position();
}

void CategoryManager::categorySelection(engine::Object& pressedCell) {
  // The loader must run alone: once a category is chosen, nothing else is.
  if (loadingPanel && loadingPanel->active_self()) return;
  click();
  // Set before anything below runs, since the progress display and the loader both read the
  // category from here.
  GlobalValues::currentCategory = pressedCell.sibling_index();
  saveScrollPosition();
  if (loadingPanel) loadingPanel->set_active(true);
  // Fills in the bar and count now, so the panel does not wait for the next update to show this
  // category's numbers.
  showLoadingProgress();
  const auto c = static_cast<std::size_t>(GlobalValues::currentCategory);
  // A list with pictures in it was loaded earlier in the run and is reused as it stands.
  if (c < GlobalValues::listofList.size() && !GlobalValues::listofList[c].empty())
    openScreen(engine(), "Gallery");
  else if (LoadingScript* loader = LoadingScript::instance())
    loader->loadAllSprites();
  else
    openScreen(engine(), "Gallery");  // no loader: the list shows what it has
}

void CategoryManager::back() {
  if (loadingPanel && loadingPanel->active_self()) return;
  click();
  saveScrollPosition();
  openScreen(engine(), "Home");
}

void CategoryManager::showLoadingProgress() {
  const auto c = static_cast<std::size_t>(GlobalValues::currentCategory);
  const int total = c < GlobalValues::totalModels.size() ? GlobalValues::totalModels[c] : 0;
  const LoadingScript* loader = LoadingScript::instance();
  // While the loader works its index counts the pictures in; otherwise a list that is in
  // already counts as done.
  const bool loaded = c < GlobalValues::listofList.size() && !GlobalValues::listofList[c].empty();
  const int done = loader && loader->loading() ? loader->currentIndex : loaded ? total : 0;
  // A category with no pictures shows a full bar, which also avoids dividing by zero; 30 of 120
  // gives 0.25.
  if (loadingBar) loadingBar->set_fill_amount(total > 0 ? float(done) / float(total) : 1);
  if (loadingCount) loadingCount->text = std::to_string(done) + " / " + std::to_string(total);
}

void CategoryManager::update() {
  if (loadingPanel && loadingPanel->active_self()) {
    // A category is on its way in: the panel counts, and the back key waits for it.
    showLoadingProgress();
    engine().keep_awake();
    return;
  }
  // When the overlay's step returns true the frame ends here, so the same back press cannot also
  // leave the screen.
  if (keysOverlay && keysOverlay->step()) return;
  if (input && input->back_pressed()) {
    saveScrollPosition();
    openScreen(engine(), "Home");
  }
}

}  // namespace tessera
