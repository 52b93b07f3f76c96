// SPDX-License-Identifier: Apache-2.0
#include "app/board/board_landscape.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "app/board/board_art.h"
#include "app/board/board_layout.h"
#include "app/board/kept_layout.h"
#include "app/board/palette_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_responder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace tessera {

using engine::Object;
using engine::RectTransform;
using engine::Vec2;

namespace {

// Reference units of the landscape canvas (1920 x 1080 or more).
constexpr float kColumn = 720;      // the side column's width
constexpr float kTopBar = 232;      // the top bar over the picture's part, captions included
constexpr float kMargin = 40;       // around the card
constexpr float kInset = 24;        // the palette card's gap to the window's edges
constexpr float kPaletteTop = 440;  // the palette card's top, below the window's top edge
constexpr std::size_t kPaletteColumns = 4;
// Texts read at 11 pt where the canvas is at its smallest (960 x 540, half the reference).
constexpr float kSmallestText = 29.5f;

// Where the parts go in a landscape canvas of `size`: the card's centre and side.
struct Frame {
  Vec2 size;
  Vec2 card;
  float side;
  float column;  // the side column's centre
};

Frame frameFor(Vec2 size) {
  const float area = size.x - kColumn;
  const float side = std::min(area - 2 * kMargin, size.y - kTopBar - kMargin);
  return {size, {area / 2, kMargin + (size.y - kTopBar - kMargin) / 2}, side, size.x - kColumn / 2};
}

// The element's rectangle at `centre` (canvas units from the bottom-left) of `size`, anchored
// to the canvas's bottom-left corner.
void at(RectTransform& r, Vec2 centre, Vec2 size) {
  r.set_pivot({0.5f, 0.5f});
  r.set_layout({0, 0}, {0, 0}, centre - size * 0.5f, centre + size * 0.5f);
}

// The element at `centre` from its parent's middle.
void inParent(RectTransform& r, Vec2 centre, Vec2 size) {
  r.set_pivot({0.5f, 0.5f});
  r.set_layout({0.5f, 0.5f}, {0.5f, 0.5f}, centre - size * 0.5f, centre + size * 0.5f);
}

void atLeast(Object* o, float fontSize, KeptLayout& kept) {
  if (!o) return;
  kept.keep(*o);
  if (auto* t = o->get<engine::Text>()) t->font_size = std::max(t->font_size, fontSize);
}

// A part that may be missing from a board made in a test.
template <typename F>
void with(Object& ui, const char* path, F&& f) {
  if (Object* o = ui.find(path))
    if (o->get<RectTransform>()) f(*o);
}

void layOutCard(Object& ui, const Frame& f, KeptLayout& kept) {
  // The bands around the card, each a little past the window's edges and its neighbours.
  const float half = f.side / 2, out = 8;
  const Vec2 lo = f.card - Vec2{half, half}, hi = f.card + Vec2{half, half};
  const struct {
    const char* name;
    Vec2 min, max;
  } bands[] = {{"Backdrop/Top", {-out, hi.y}, {f.size.x + out, f.size.y + out}},
               {"Backdrop/Bottom", {-out, -out}, {f.size.x + out, lo.y}},
               {"Backdrop/Left", {-out, lo.y - 4}, {lo.x, hi.y + 4}},
               {"Backdrop/Right", {hi.x, lo.y - 4}, {f.size.x + out, hi.y + 4}}};
  for (const auto& b : bands)
    with(ui, b.name, [&](Object& o) { kept.keep(o).set_layout({0, 0}, {0, 0}, b.min, b.max); });
  with(ui, "LastCells", [&](Object& o) { at(kept.keep(o), f.card, {f.side, f.side}); });
  with(ui, "Finished", [&](Object& o) {
    RectTransform& r = kept.keep(o);
    at(r, {f.card.x, hi.y - 20}, r.size());
  });
  with(ui, "Alert", [&](Object& o) {
    RectTransform& r = kept.keep(o);
    at(r, {f.card.x, lo.y + 100}, {std::min(r.size().x, f.side), r.size().y});
  });
  with(ui, "Toast", [&](Object& o) {
    RectTransform& r = kept.keep(o);
    at(r, {f.card.x, lo.y + 190}, r.size());
  });
}

void layOutTopBar(Object& ui, const Frame& f, KeptLayout& kept) {
  Object* top = ui.find("TopIcons");
  if (!top || !top->get<RectTransform>()) return;
  RectTransform& bar = kept.keep(*top);
  const Vec2 barAt{f.card.x, f.size.y - 120};
  // Spread over the picture's part, wider than in portrait: the captions are larger here.
  const float spread = f.size.x - kColumn - 2 * kMargin;
  at(bar, barAt, {spread, bar.size().y});
  const char* slots[] = {"Back", "Home", "Preview", "ResetView", "Share", "Save", "Timelapse"};
  constexpr float kSlots = std::size(slots);
  for (std::size_t i = 0; i < std::size(slots); ++i)
    if (Object* button = top->find(slots[i]); button && button->get<RectTransform>()) {
      RectTransform& r = kept.keep(*button);
      inParent(r, {spread * ((static_cast<float>(i) + 0.5f) / kSlots - 0.5f), 20}, r.size());
      atLeast(button->find("Caption"), kSmallestText, kept);
    }
  // The zoom buttons on the percentage's line at the column's right, as in portrait.
  if (Object* zoom = top->find("Zoom")) {
    RectTransform& r = kept.keep(*zoom);
    const Vec2 zoomAt{f.column + kColumn / 2 - kInset - r.size().x / 2, f.size.y - 120};
    inParent(r, zoomAt - barAt, r.size());
  }
}

void layOutColumn(Object& ui, const Frame& f, KeptLayout& kept) {
  const float left = f.column - kColumn / 2 + kInset + 16;
  with(ui, "Progress", [&](Object& o) {
    RectTransform& r = kept.keep(o);
    at(r, {f.column, f.size.y - 56}, {kColumn - 2 * kInset - 32, r.size().y});
  });
  with(ui, "Percent", [&](Object& o) {
    RectTransform& r = kept.keep(o);
    at(r, {left + r.size().x / 2, f.size.y - 120}, r.size());
  });
  with(ui, "Timelapse/Progress", [&](Object& o) {
    RectTransform& r = kept.keep(o);
    at(r, {f.column, f.size.y - 56}, r.size());  // over the overall progress, as in portrait
    atLeast(o.find("Label"), kSmallestText, kept);
  });
  // The hint and the bucket with their captions, the brush beside them, the help below.
  const float toolsY = f.size.y - 250;
  with(ui, "MiddleIcons", [&](Object& o) {
    RectTransform& r = kept.keep(o);
    at(r, {f.column, toolsY}, {kColumn, r.size().y});
    for (auto [name, x] : {std::pair{"Hint", -240.0f}, std::pair{"Bucket", -90.0f}}) {
      Object* tool = o.find(name);
      if (!tool) continue;
      RectTransform& t = kept.keep(*tool);
      inParent(t, {x, 0}, t.size());
      if (Object* count = tool->find("Button/Badge/Count")) atLeast(count, kSmallestText, kept);
    }
    if (Object* help = o.find("Help")) {
      RectTransform& h = kept.keep(*help);
      inParent(h, {0, -138}, {kColumn - 2 * kInset, h.size().y});
    }
  });
  with(ui, "Brush", [&](Object& o) {
    RectTransform& r = kept.keep(o);
    at(r, {f.column + 240, toolsY}, r.size());
  });
}

void layOutPalette(Object& ui, const Frame& f, KeptLayout& kept) {
  Object* palette = ui.find("Palette");
  if (!palette || !palette->get<RectTransform>()) return;
  const Vec2 size{kColumn - 2 * kInset, f.size.y - kPaletteTop - kInset};
  at(kept.keep(*palette), {f.column, kInset + size.y / 2}, size);
  if (auto* card = palette->get<engine::Image>(); card && card->sprite)
    card->sprite = art::card(size, 48);
  if (Object* pair = palette->find("LookAlikePair")) {
    RectTransform& r = kept.keep(*pair);
    r.set_anchored_position({-190, r.anchored_position().y});
    for (const char* disc : {"This/Number", "That/Number"})
      atLeast(pair->find(disc), kSmallestText, kept);
  }
  Object* strip = palette->find("Strip");
  if (!strip || !strip->get<RectTransform>()) return;
  kept.keep(*strip).set_layout({0, 0}, {1, 1}, {0, 16}, {0, -80});
  if (auto* scroll = strip->get<engine::ScrollView>()) {
    scroll->horizontal = false;
    scroll->vertical = true;
  }
  Object* list = strip->find("Buttons");
  if (!list || !list->get<RectTransform>()) return;
  RectTransform& r = kept.keep(*list);
  r.set_pivot({0.5f, 1});
  r.set_anchors({0.5f, 1}, {0.5f, 1});
  r.set_anchored_position({0, 0});
  if (auto* grid = list->get<PaletteLayout>()) grid->set_columns(kPaletteColumns);
  if (auto* scroll = strip->get<engine::ScrollView>()) scroll->set_vertical_normalized_position(1);
}

void layOutFinished(Object& ui, const Frame& f, KeptLayout& kept) {
  // The finished state's buttons in the side column, which the palette and the tools leave.
  Object* bottom = ui.find("BottomIcons");
  if (!bottom || !bottom->get<RectTransform>()) return;
  RectTransform& bar = kept.keep(*bottom);
  at(bar, {f.column, f.size.y / 2}, {kColumn - 2 * kInset, 600});
  const struct {
    const char* name;
    Vec2 at;
  } places[] = {{"Gallery", {-200, 40}}, {"Home", {0, 40}},          {"Share", {200, 40}},
                {"Save", {-100, -170}},  {"Timelapse", {100, -170}}, {"NextPicture", {0, 220}}};
  for (const auto& p : places)
    if (Object* o = bottom->find(p.name); o && o->get<RectTransform>()) {
      RectTransform& r = kept.keep(*o);
      inParent(r, p.at, r.size());
    }
}

void layOutLandscape(Object& ui, const engine::Canvas& canvas, KeptLayout& kept) {
  const Frame f = frameFor(canvas.size());
  layOutCard(ui, f, kept);
  layOutTopBar(ui, f, kept);
  layOutColumn(ui, f, kept);
  layOutPalette(ui, f, kept);
  layOutFinished(ui, f, kept);
}

void backToPortrait(Object& ui, const KeptLayout& kept) {
  kept.restore();
  Object* strip = ui.find("Palette/Strip");
  if (auto* scroll = strip ? strip->get<engine::ScrollView>() : nullptr) {
    scroll->horizontal = true;
    scroll->vertical = false;
  }
  if (Object* list = strip ? strip->find("Buttons") : nullptr)
    if (auto* row = list->get<PaletteLayout>()) row->set_columns(0);
  if (auto* scroll = strip ? strip->get<engine::ScrollView>() : nullptr)
    scroll->set_horizontal_normalized_position(0);
}

// The camera's viewport, as a fraction of the window: the whole window in portrait; beside the
// side column, the frame in which the card sits as the portrait card sits in the portrait
// reference, so the world seen in the card is the same at the same camera size.
engine::Rect viewportFor(const engine::Canvas& canvas) {
  if (!canvas.landscape()) return {0, 0, 1, 1};
  const Frame f = frameFor(canvas.size());
  const Vec2 window = canvas.window_size();
  const float s = canvas.scale(), perCard = f.side * s / kCardSize;
  const Vec2 view{engine::Canvas::kReference.x * perCard, engine::Canvas::kReference.y * perCard};
  const Vec2 mid{f.card.x * s, f.card.y * s};
  return {(mid.x - view.x / 2) / window.x, (mid.y - view.y / 2) / window.y, view.x / window.x,
          view.y / window.y};
}

}  // namespace

void addBoardLayouts(Object& ui, engine::CameraComponent& camera) {
  auto* canvas = ui.get<engine::Canvas>();
  if (!canvas) return;
  canvas->set_landscape_layouts(true);
  auto kept = std::make_shared<KeptLayout>();
  ui.add<engine::LayoutResponder>().set(
      [&ui, kept, view = camera.weak_as(&camera)](const engine::Canvas& c) {
        if (c.landscape())
          layOutLandscape(ui, c, *kept);
        else
          backToPortrait(ui, *kept);
        if (engine::CameraComponent* cam = view.get()) cam->camera.viewport = viewportFor(c);
      });
}

}  // namespace tessera
