// SPDX-License-Identifier: Apache-2.0
// The category screen's objects: the top bar, the scrolling grid of category cells and the
// loading panel that covers the screen while a category's pictures come in.
#include "app/board/board_art.h"
#include "app/category/category_manager.h"
#include "app/category/category_screen.h"
#include "app/screens/keys_overlay.h"
#include "app/screens/toast.h"
#include "app/screens/ui_kit.h"
#include "engine/core/translate.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"

namespace tessera {
namespace {

using engine::Color;
using engine::Object;
using engine::RectTransform;
using engine::Vec2;

constexpr float kTopBar = 240;
constexpr Vec2 kCellSize{460, 520};
constexpr Vec2 kPictureSize{360, 360};

// One category cell: a white card that is the button, its picture (child 0), name (child 1) and
// how many of its pictures are finished (child 2).
Object& categoryCell(Object& parent) {
  Object& cell = parent.create_child("Cell");
  kit::rect(cell, {0.5f, 1}, {0, 0}, kCellSize);
  Object& picture = cell.create_child("Picture");
  kit::rect(picture, {0.5f, 1}, {0, -40 - kPictureSize.y / 2}, kPictureSize);
  kit::image(picture, Color::white()).preserve_aspect = true;
  auto& name = kit::label(cell, "Name", "", 46, kit::kInk, {0.5f, 0}, {0, 86}, {440, 70});
  name.font = kit::kBoldFont;
  kit::label(cell, "Finished", "", 30, kit::kMuted, {0.5f, 0}, {0, 36}, {440, 44});
  kit::image(cell, Color::white(), art::card(kCellSize, 40), kit::Presses::Stop);
  cell.add<engine::Button>();
  return cell;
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
  kit::roundButton(top, "Back", kit::glyph::kArrowLeft, kit::kInk, {0, 1}, {120, -130}, 120, "back",
                   [&manager] { manager.back(); });
  kit::label(top, "Title", _("Categories"), 64, kit::kInk, {0.5f, 1}, {0, -130}, {640, 96}).font =
      kit::kBoldFont;

  manager.loadingPanel = &loadingPanel(canvas, manager);
  makeToast(canvas);
  manager.keysOverlay = &makeKeysOverlay(canvas, services.input, screenKeys());
  manager.keysOverlay->drivenByOwner = true;
}

}  // namespace

void registerCategoryScreen(engine::Engine& engine, const CategoryServices& services) {
  engine.screens().add("Category", [services](Object& root) { buildCategory(root, services); });
}

}  // namespace tessera
