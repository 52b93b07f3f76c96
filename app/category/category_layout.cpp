// SPDX-License-Identifier: Apache-2.0
// The category screen's objects: the top bar, the scrolling grid of category cells and the
// loading panel that covers the screen while a category's pictures come in.
#include <algorithm>

#include "app/board/board_art.h"
#include "app/category/category_manager.h"
#include "app/category/category_screen.h"
#include "app/screens/keys_overlay.h"
#include "app/screens/toast.h"
#include "app/screens/ui_kit.h"
#include "engine/core/translate.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_responder.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"

namespace tessera {
namespace {

using engine::Color;
using engine::Object;
using engine::RectTransform;
using engine::Vec2;

constexpr float kTopBar = 240;
constexpr float kLandscapeTopBar = 180;
constexpr float kScrollBarRoom = 72;

// A cell's sizes: the card, its picture (below the card's top edge by `pictureTop`), and the
// name's and the count's boxes and fonts (from the card's bottom edge).
struct CellShape {
  Vec2 size, picture;
  float pictureTop;
  float nameY, nameHeight, nameFont, countY, countHeight, countFont;
  Vec2 pitch;
};
constexpr CellShape kPortraitCell{{460, 520}, {360, 360}, 40, 86, 70,
                                  46,         36,         44, 30, CategoryManager::kCellPitch};
// Narrower cells in a wide window, so that at least five columns fit across 1920 units.
constexpr CellShape kLandscapeCell{{300, 400}, {240, 240}, 28, 70, 56, 38, 28, 44, 30, {330, 430}};

void shapeCell(Object& cell, const CellShape& s) {
  cell.get<RectTransform>()->set_size(s.size);
  if (auto* card = cell.get<engine::Image>()) card->sprite = art::card(s.size, 40);
  Object& picture = *cell.child(0);
  picture.get<RectTransform>()->set_anchored_position({0, -s.pictureTop - s.picture.y / 2});
  picture.get<RectTransform>()->set_size(s.picture);
  const float textWidth = s.size.x - 20;
  Object& name = *cell.child(1);
  name.get<RectTransform>()->set_anchored_position({0, s.nameY});
  name.get<RectTransform>()->set_size({textWidth, s.nameHeight});
  name.get<engine::Text>()->font_size = s.nameFont;
  Object& count = *cell.child(2);
  count.get<RectTransform>()->set_anchored_position({0, s.countY});
  count.get<RectTransform>()->set_size({textWidth, s.countHeight});
  count.get<engine::Text>()->font_size = s.countFont;
}

// One category cell: a white card that is the button, its picture (child 0), name (child 1) and
// how many of its pictures are finished (child 2).
Object& categoryCell(Object& parent) {
  Object& cell = parent.create_child("Cell");
  kit::rect(cell, {0.5f, 1}, {0, 0}, kPortraitCell.size);
  Object& picture = cell.create_child("Picture");
  kit::rect(picture, {0.5f, 1}, {0, -40 - kPortraitCell.picture.y / 2}, kPortraitCell.picture);
  kit::image(picture, Color::white()).preserve_aspect = true;
  auto& name = kit::label(cell, "Name", "", 46, kit::kInk, {0.5f, 0}, {0, 86}, {440, 70});
  name.font = kit::kBoldFont;
  kit::label(cell, "Finished", "", 30, kit::kMuted, {0.5f, 0}, {0, 36}, {440, 44});
  kit::image(cell, Color::white(), art::card(kPortraitCell.size, 40), kit::Presses::Stop);
  cell.add<engine::Button>();
  return cell;
}

// Portrait keeps the phone's two columns under a full-width bar; a wide window gets a centred
// column of as many cells as fit, its scroll bar beside them.
void layOut(const engine::Canvas& canvas, CategoryManager& manager, Object& scroll, Object& top) {
  const bool wide = canvas.landscape();
  const CellShape& shape = wide ? kLandscapeCell : kPortraitCell;
  const float bar = wide ? kLandscapeTopBar : kTopBar;
  auto* topRect = top.get<RectTransform>();
  topRect->set_anchored_position({0, -bar / 2});
  topRect->set_size({wide ? canvas.size().x : 1080, bar});
  top.find("Back")->get<RectTransform>()->set_anchored_position(
      {wide ? 100.0f : 120.0f, wide ? -90.0f : -130.0f});
  top.find("Title")->get<RectTransform>()->set_anchored_position({0, wide ? -90.0f : -130.0f});
  auto* scrollRect = scroll.get<RectTransform>();
  if (wide) {
    const float room = canvas.size().x - 2 * CategoryManager::kContentPadding - kScrollBarRoom;
    manager.columns = std::max(1, int(room / shape.pitch.x));
    const float width = float(manager.columns) * shape.pitch.x +
                        2 * CategoryManager::kContentPadding + kScrollBarRoom;
    scrollRect->set_layout({0.5f, 0}, {0.5f, 1}, {-width / 2, 0}, {width / 2, -bar});
  } else {
    manager.columns = CategoryManager::kColumns;
    scrollRect->set_layout({0, 0}, {1, 1}, {0, 0}, {0, -bar});
  }
  // Beside the cells there is room for a bar wide enough to take a press; it looks the same.
  scroll.find("ScrollBar")
      ->get<RectTransform>()
      ->set_offsets({wide ? -72.0f : -40.0f, 16}, {-4, -16});
  scroll.find("ScrollBar/Thumb")
      ->get<RectTransform>()
      ->set_offsets({wide ? 44.0f : 12.0f, 0}, {-12, 0});
  manager.pitch = shape.pitch;
  manager.shapeCell = [&shape](Object& cell) { shapeCell(cell, shape); };
  if (manager.parent)
    for (const auto& cell : manager.parent->children()) shapeCell(*cell, shape);
  manager.placeCells();
}

Object& loadingPanel(Object& canvas, CategoryManager& manager) {
  Object& panel = kit::panel(canvas, "LoadingPanel", {800, 420});
  Object& card = *panel.child(0);
  card.set_local_scale({1, 1, 1});  // shown at once: it answers a press
  kit::label(card, "Message", _("Getting the pictures ready"), 46, kit::kInk, {0.5f, 1}, {0, -110},
             {760, 70});
  Object& bar = card.create_child("Progress");
  kit::rect(bar, {0.5f, 0.5f}, {0, -10}, {640, 28});
  manager.loadingBar = &kit::trackAndFill(bar, art::pill(), engine::FillMethod::Horizontal);
  manager.loadingBar->set_fill_amount(0);
  manager.loadingCount =
      &kit::label(card, "Count", "0 / 0", 40, kit::kMuted, {0.5f, 0}, {0, 90}, {400, 60});
  return panel;
}

void buildCategory(Object& root, const CategoryServices& services) {
  Object& canvas = kit::screenCanvas(root);

  Object& screen = canvas.create_child("Category");
  RectTransform::stretch(screen);
  auto& manager = screen.add<CategoryManager>();
  manager.input = services.input;
  manager.resources = services.resources;

  // The scrolling cells, under the top bar.
  Object& scroll = screen.create_child("Scroll");
  scroll.add<RectTransform>(Vec2{0, 0}, Vec2{1, 1}, Vec2{0, 0}, Vec2{0, -kTopBar});
  kit::image(scroll, Color::clear(), std::nullopt,
             kit::Presses::Stop);  // drags start anywhere in it
  scroll.add<engine::RectMask>();
  auto& view = scroll.add<engine::ScrollView>();
  Object& cells = scroll.create_child("Cells");
  auto& content =
      cells.add<RectTransform>(Vec2{0, 1}, Vec2{1, 1}, Vec2{0, -100}, Vec2{0, 0}, Vec2{0.5f, 1});
  view.set_content(content);
  view.wheel_step = CategoryManager::kCellPitch.y / 3;  // a third of a row a notch
  manager.parent = &cells;
  manager.cell = engine::Template([](Object& parent) -> Object& { return categoryCell(parent); });
  kit::scrollBar(scroll, view);

  Object& top = screen.create_child("TopBar");
  kit::rect(top, {0.5f, 1}, {0, -kTopBar / 2}, {1080, kTopBar});
  kit::image(top, kit::kBackground, std::nullopt, kit::Presses::Stop);
  // The same back button and title line as the picture list's.
  kit::roundButton(top, "Back", kit::glyph::kArrowLeft, kit::kInk, {0, 1}, {120, -130}, 120,
                   _("back"), [&manager] { manager.back(); });
  kit::label(top, "Title", _("Categories"), 64, kit::kInk, {0.5f, 1}, {0, -130}, {640, 96}).font =
      kit::kBoldFont;

  canvas.get<engine::Canvas>()->set_landscape_layouts(true);
  screen.add<engine::LayoutResponder>().set(
      [&manager, &scroll, &top](const engine::Canvas& c) { layOut(c, manager, scroll, top); });

  manager.loadingPanel = &loadingPanel(canvas, manager);
  makeToast(canvas);
  manager.keysOverlay = &makeKeysOverlay(canvas, services.input, screenKeys());
  manager.keysOverlay->drivenByOwner = true;
}

}  // namespace

// The services are captured by value because the builder runs when the screen is built, possibly
// after the caller's own object is gone.
void registerCategoryScreen(engine::Engine& engine, const CategoryServices& services) {
  engine.screens().add("Category", [services](Object& root) { buildCategory(root, services); });
}

}  // namespace tessera
