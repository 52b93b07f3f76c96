// SPDX-License-Identifier: Apache-2.0
// The picture list's objects: background, top bar, grid, camera view, loading indicator and
// panels. Nothing here acts; see gallery_screen.cpp for the wiring.
#include "app/gallery/gallery_layout.h"

#include <algorithm>

#include "app/board/board_art.h"
#include "app/gallery/gallery_art.h"
#include "app/gallery/list_filter.h"
#include "app/screens/toast.h"
#include "app/screens/ui_kit.h"
#include "engine/core/translate.h"
#include "engine/gfx/camera_component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"

namespace tessera {

using engine::Color;
using engine::Object;
using engine::RectTransform;
using engine::Vec2;
using namespace kit::glyph;

namespace {

constexpr float kTopBar = 320;  // the top bar's height; the grid fills the rest
constexpr float kWideTopBar = 260;
constexpr float kWideChipHeight = 72;
constexpr float kWideBarRoom = 72;  // each side of a wide window's grid: its scroll bar
constexpr float kRow = 190;         // grid units a row and a column take
constexpr float kStripHeight = 400;
constexpr float kCell = 174;       // a cell's side in grid units: a 190-unit row less 16
constexpr float kDeleteSize = 34;  // the delete control, in grid units
constexpr float kChipHeight = 56;  // the filter chips
constexpr float kChipGap = 20;
constexpr std::array<float, 4> kChipWidths = {160, 270, 220, 270};  // 1000 with the gaps
constexpr std::array<const char*, 4> kChipNames = {"All", "InProgress", "Finished", "NotStarted"};
constexpr float kBadgeSize = 38;  // the progress ring and the check mark, in grid units
const Color kDanger{0.90f, 0.33f, 0.30f, 1};

engine::Button* buttonOf(Object& holder) {
  Object* b = holder.find("Button");
  return (b ? b : &holder)->get<engine::Button>();
}

void background(Object& canvas, std::shared_ptr<engine::Texture> texture) {
  Object& back = canvas.create_child("Background");
  RectTransform::stretch(back);
  kit::image(back, kit::kBackground);
  Object& strip = back.create_child("Strip");
  strip.add<RectTransform>(Vec2{0, 1}, Vec2{1, 1}, Vec2{0, -kStripHeight}, Vec2{0, 0});
  auto& raw = strip.add<engine::RawImage>();
  raw.raycast_target = false;
  raw.repeat_x = true;
  raw.texture = std::move(texture);
  if (!raw.texture) strip.set_active(false);
}

// The scroll list fills its area; drawn kGridScale times larger than its own units.
Object& grid(Object& content, engine::RecyclingList*& list) {
  // A column of the reference width, centred: a wide window gets margins, not wider gaps.
  Object& area = content.create_child("GridArea");  // child 0 of Content
  area.add<RectTransform>(Vec2{0.5f, 0}, Vec2{0.5f, 1}, Vec2{-540, 0}, Vec2{540, -kTopBar});
  Object& g = area.create_child("Grid");
  const float share = 1 / kGridScale;
  g.add<RectTransform>(Vec2{0.5f - share / 2, 1 - share}, Vec2{0.5f + share / 2, 1}, Vec2{0, 0},
                       Vec2{0, 0}, Vec2{0.5f, 1});
  g.set_local_scale({kGridScale, kGridScale, 1});
  g.add<engine::RectMask>();
  auto& scroll = g.add<engine::ScrollView>();
  scroll.vertical = true;
  scroll.horizontal = false;
  Object& rows = g.create_child("Rows");
  scroll.set_content(rows.add<RectTransform>());
  list = &g.add<engine::RecyclingList>();
  list->padding_top = 4;
  list->padding_bottom = 24;
  kit::scrollBar(area, scroll);
  return g;
}

Object& loadingIndicator(Object& canvas) {
  Object& loading = canvas.create_child("Loading");
  RectTransform::stretch(loading);
  kit::image(loading, kit::kDim, std::nullopt,
             kit::Presses::Stop);  // no presses while the board loads
  Object& card = loading.create_child("Card");
  kit::rect(card, {0.5f, 0.5f}, {0, 0}, {600, 280});
  kit::image(card, Color::white(), std::nullopt, kit::Presses::Stop);
  kit::label(card, "Icon", kit::icon(kBrush), 80, kit::kAccent, {0.5f, 1}, {0, -90}, {160, 120});
  kit::label(card, "Text", _("Opening the picture\u2026"), 44, kit::kInk, {0.5f, 0}, {0, 80},
             {560, 70});
  loading.set_active(false);
  return loading;
}

// A panel: an icon, a question, a line below it, and two buttons (the first the main one).
struct Choice {
  Object* panel;
  engine::Button* first;
  engine::Button* second;
};
Choice question(Object& canvas, const std::string& name, unsigned glyph, Color glyphColor,
                const std::string& title, const std::string& line, const std::string& first,
                const std::string& second) {
  Object& p = kit::panel(canvas, name, {880, 600});
  Object& card = *p.child(0);
  kit::label(card, "Icon", kit::icon(glyph), 96, glyphColor, {0.5f, 1}, {0, -100}, {200, 120});
  auto& t = kit::label(card, "Title", title, 56, kit::kInk, {0.5f, 1}, {0, -220}, {820, 80});
  t.font = kit::kBoldFont;
  kit::label(card, "Line", line, 38, kit::kMuted, {0.5f, 1}, {0, -300}, {820, 60});
  Object& a = kit::pillButton(card, "First", first, true, {0.5f, 0}, {190, 110}, {340, 112}, {});
  Object& b =
      kit::pillButton(card, "Second", second, false, {0.5f, 0}, {-190, 110}, {340, 112}, {});
  return {&p, buttonOf(a), buttonOf(b)};
}

}  // namespace

GalleryLayout buildGalleryLayout(Object& root, const std::string& title,
                                 std::shared_ptr<engine::Texture> backgroundTexture) {
  GalleryLayout l;
  Object& camera = root.create_child("Main Camera");
  camera.add<engine::CameraComponent>(10.0f, kit::kBackground);
  l.mainCamera = &camera;

  Object& canvas = root.create_child("Canvas");
  canvas.add<engine::Canvas>();
  l.canvas = &canvas;

  // 0: the background.
  background(canvas, std::move(backgroundTexture));
  l.strip = canvas.find("Background/Strip")->get<engine::RawImage>();

  // 1: the list view and the camera view.
  Object& content = canvas.create_child("Content");
  RectTransform::stretch(content);
  l.grid = &grid(content, l.list);
  l.hint = &kit::label(content, "Hint", _("tap a picture to colour it"), 36, kit::kMuted, {0.5f, 1},
                       {0, -215}, {900, 56})
                .object();
  // Under the hint, so that they show and hide with it.
  Object& filters = l.hint->create_child("Filters");
  kit::rect(filters, {0.5f, 0}, {0, -42}, {1000, kChipHeight});
  float x = -500;
  for (std::size_t i = 0; i < kListFilters.size(); ++i) {
    const float width = kChipWidths[i];
    Object& chip = kit::pillButton(filters, kChipNames[i], filterName(kListFilters[i]), i == 0,
                                   {0.5f, 0.5f}, {x + width / 2, 0}, {width, kChipHeight}, {});
    chip.find("Label")->get<engine::Text>()->font_size = 28;
    l.filterChips[i] = chip.get<engine::Button>();
    x += width + kChipGap;
  }
  l.filters = &filters;
  Object& newPicture = kit::roundButton(content, "NewPicture", kCamera, kit::kAccent, {1, 1},
                                        {-120, -130}, 120, _("new picture"), {});
  l.capture = buttonOf(newPicture);
  newPicture.set_active(false);  // camera mode shows it
  l.newPicture = &newPicture;
  Object& empty = content.create_child("Empty");
  kit::rect(empty, {0.5f, 0.5f}, {0, 60}, {900, 700});
  kit::label(empty, "Icon", kit::icon(kCamera), 160, kit::kAccent, {0.5f, 1}, {0, -110},
             {300, 220});
  kit::label(empty, "Title", _("No pictures yet"), 60, kit::kInk, {0.5f, 1}, {0, -290}, {900, 90})
      .font = kit::kBoldFont;
  kit::label(empty, "Line",
             _("Take a photo with your camera, or drop one on the window, and colour it in."), 40,
             kit::kMuted, {0.5f, 1}, {0, -420}, {820, 140});
  l.openCamera = buttonOf(kit::pillButton(empty, "OpenCamera", _("Open the camera"), true,
                                          {0.5f, 0}, {0, 70}, {520, 120}, {}));
  empty.set_active(false);  // camera mode without pictures shows it
  l.empty = &empty;
  Object& view = content.create_child("CameraView");
  RectTransform::stretch(view);
  view.get<RectTransform>()->set_offsets({0, 0}, {0, -kTopBar});
  view.set_active(false);
  l.cameraView = &view;
  l.gridArea = content.child(0);

  // 2: the top bar.
  Object& top = canvas.create_child("TopBar");
  l.topBar = &top;
  top.add<RectTransform>(Vec2{0, 1}, Vec2{1, 1}, Vec2{0, -kTopBar}, Vec2{0, 0});
  l.back = buttonOf(kit::roundButton(top, "Back", kArrowLeft, kit::kInk, {0, 1}, {120, -130}, 120,
                                     _("back"), {}));
  auto& heading = kit::label(top, "Title", title, 64, kit::kInk, {0.5f, 1}, {0, -130}, {640, 96});
  heading.font = kit::kBoldFont;

  // 3: the loading indicator.
  l.loading = &loadingIndicator(canvas);

  // 4, 5: the panels.
  const Choice rating =
      question(canvas, "RatingPanel", kStar, {0.98f, 0.72f, 0.15f, 1}, _("Enjoying Tessera?"),
               _("A rating in the store helps a lot."), _("Rate now"), _("Not now"));
  l.ratingPanel = rating.panel;
  l.rateNow = rating.first;
  l.notNow = rating.second;
  const Choice removal = question(canvas, "DeletePanel", kTrash, kDanger, _("Delete this picture?"),
                                  _("Its colours go with it."), _("Delete"), _("Keep"));
  l.deletePanel = removal.panel;
  removal.first->object().get<engine::Image>()->color = kDanger;  // the pill of a loss
  l.deleteYes = removal.first;
  l.deleteKeep = removal.second;

  // 6: messages.
  makeToast(canvas);
  return l;
}

GridRow buildGridRow(Object& parent, int columns) {
  GridRow row;
  Object& r = parent.create_child("row");
  r.add<RectTransform>();
  row.root = &r;
  for (int j = 0; j < columns; ++j) {
    Object& cell = r.create_child(columns != 2 ? "Cell" : j == 0 ? "Left" : "Right");
    kit::rect(cell, {(float(j) + 0.5f) / float(columns), 0.5f}, {0, 0}, {kCell, kCell});
    kit::image(cell, Color::white(), art::shadowedCard(), kit::Presses::Stop);
    cell.add<engine::Button>();
    // Child 0: the picture, inset by the cell view.
    Object& picture = cell.create_child("Picture");
    RectTransform::stretch(picture);
    auto& image = kit::image(picture, Color::white());
    image.preserve_aspect = true;
    // Child 1: the card's edge, over the picture's corners.
    Object& outline = cell.create_child("Outline");
    RectTransform::stretch(outline);
    kit::image(outline, {0, 0, 0, 0.07f}, art::cardOutline());
    // Child 2: the delete control of a camera picture.
    Object& del = cell.create_child("Delete");
    kit::rect(del, {1, 1}, {-kDeleteSize / 2 - 4, -kDeleteSize / 2 - 4},
              {kDeleteSize, kDeleteSize});
    kit::image(del, kDanger, art::disc(), kit::Presses::Stop);
    // Scaled with the grid, as the disc under it is.
    kit::label(del, "Icon", kit::icon(kTrash), kDeleteSize * 0.45f, Color::white(), {0.5f, 0.5f},
               {0, 0}, {kDeleteSize, kDeleteSize});
    del.set_active(false);
    // Child 3: said in place of a camera picture that cannot be read.
    kit::label(cell, "Unavailable", _("Cannot be shown"), 22, kit::kMuted, {0.5f, 0.5f}, {0, 0},
               {kCell - 24, 60})
        .object()
        .set_active(false);
    // Child 4: the picture's size and colour count, in the margin under it; on a light pill,
    // as a camera picture reaches down under it.
    Object& facts = cell.create_child("Facts");
    kit::rect(facts, {0.5f, 0}, {0, 17}, {kCell - 36, 19});
    kit::image(facts, {1, 1, 1, 0.85f}, art::pill());
    kit::label(facts, "Text", "", 11, kit::kMuted, {0.5f, 0.5f}, {0, 0}, {kCell - 16, 18});
    // Child 5: once started, a ring with the painted share, over the top left corner (the
    // delete control of a camera picture has the right one).
    Object& progress = cell.create_child("Progress");
    kit::rect(progress, {0, 1}, {kBadgeSize / 2 + 6, -kBadgeSize / 2 - 6},
              {kBadgeSize, kBadgeSize});
    kit::image(progress, Color::white(), art::disc());
    Object& ring = progress.create_child("Ring");
    RectTransform::stretch(ring);
    engine::Image& fill = kit::trackAndFill(ring, art::ring(), engine::FillMethod::Radial);
    fill.fill_origin = engine::FillOrigin::Top;
    kit::label(progress, "Percent", "", 12, kit::kInk, {0.5f, 0.5f}, {0, 0},
               {kBadgeSize, kBadgeSize});
    progress.set_active(false);
    // Child 6: a finished picture's check mark, in the ring's place.
    Object& finished = cell.create_child("Finished");
    kit::rect(finished, {0, 1}, {kBadgeSize / 2 + 6, -kBadgeSize / 2 - 6},
              {kBadgeSize, kBadgeSize});
    kit::image(finished, kit::kAccent, art::disc());
    kit::label(finished, "Check", kit::icon(kCheck), kBadgeSize * 0.5f, Color::white(),
               {0.5f, 0.5f}, {0, 0}, {kBadgeSize, kBadgeSize});
    finished.set_active(false);
    row.cells.push_back(&cell);
    row.pictures.push_back(&image);
    row.deletes.push_back(&del.add<engine::Button>());
  }
  return row;
}

GalleryForm galleryForm(const engine::Canvas& canvas, float pixelsPerPoint) {
  if (!canvas.landscape()) return {};
  // The smallest words of a cell are 11 grid units: at least 15 points.
  const float points = canvas.scale() / std::max(pixelsPerPoint, 1e-3f);
  const float scale = std::max(1.75f, 15.0f / (11.0f * points));
  const float room = canvas.size().x - 2 * kWideBarRoom - 80;
  return {true, std::clamp(int(room / (kRow * scale)), 2, 12), scale};
}

void applyGalleryForm(const GalleryLayout& l, const GalleryForm& f) {
  const float bar = f.wide ? kWideTopBar : kTopBar, line = f.wide ? -95.0f : -130.0f;
  l.topBar->get<RectTransform>()->set_offsets({0, -bar}, {0, 0});
  l.topBar->find("Back")->get<RectTransform>()->set_anchored_position(
      {f.wide ? 100.0f : 120.0f, line});
  l.topBar->find("Title")->get<RectTransform>()->set_anchored_position({0, line});
  l.newPicture->get<RectTransform>()->set_anchored_position({f.wide ? -140.0f : -120.0f, line});
  // A wide window has the hint and the chips on one line under the title.
  auto* hint = l.hint->get<RectTransform>();
  hint->set_anchored_position({f.wide ? -560.0f : 0.0f, f.wide ? -205.0f : -215.0f});
  hint->set_size({f.wide ? 620.0f : 900.0f, 56});
  auto* filters = l.filters->get<RectTransform>();
  filters->set_anchors({0.5f, f.wide ? 0.5f : 0.0f}, {0.5f, f.wide ? 0.5f : 0.0f});
  filters->set_anchored_position({f.wide ? 850.0f : 0.0f, f.wide ? 0.0f : -42.0f});
  const float chip = f.wide ? kWideChipHeight : kChipHeight;
  filters->set_size({1000, chip});
  for (engine::Button* c : l.filterChips) {
    auto* r = c->object().get<RectTransform>();
    r->set_size({r->size().x, chip});
    c->object().find("Label")->get<RectTransform>()->set_size({r->size().x, chip});
    c->object().find("Label")->get<engine::Text>()->font_size = f.wide ? 32 : 28;
  }
  l.empty->get<RectTransform>()->set_anchored_position({0, f.wide ? -130.0f : 60.0f});
  l.empty->find("Line")->get<RectTransform>()->set_size({820, f.wide ? 160.0f : 140.0f});
  l.cameraView->get<RectTransform>()->set_offsets({0, 0}, {0, -bar});
  // The grid's column: the reference width in a portrait window; in a wide one the columns'
  // width, with room for the scroll bar beside them.
  const float gridWidth = float(f.columns) * kRow;  // grid units
  const float width = f.wide ? gridWidth * f.gridScale + 2 * kWideBarRoom : 1080;
  l.gridArea->get<RectTransform>()->set_offsets({-width / 2, 0}, {width / 2, -bar});
  const float across = f.wide ? gridWidth / width / 2 : 0.5f / kGridScale;
  const float down = 1 / f.gridScale;
  l.grid->get<RectTransform>()->set_anchors({0.5f - across, 1 - down}, {0.5f + across, 1});
  l.grid->set_local_scale({f.gridScale, f.gridScale, 1});
  // The bar takes presses only beside the cells (a press on a card's edge opens the picture);
  // its thumb is drawn where it always was, partly over the right column's margin.
  Object* scrollBar = l.gridArea->find("ScrollBar");
  scrollBar->get<RectTransform>()->set_offsets({f.wide ? -70.0f : -22.0f, 16},
                                               {f.wide ? -2.0f : -4.0f, -16});
  scrollBar->find("Thumb")->get<RectTransform>()->set_offsets({f.wide ? 46.0f : -6.0f, 0},
                                                              {f.wide ? -10.0f : -12.0f, 0});
}

}  // namespace tessera
