// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/draw_list.h"

#include <algorithm>
#include <array>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/component_cast.h"
#include "engine/ui/control.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

constexpr float kPressedTint = 0.78f;
constexpr float kDisabledTint = 0.78f, kDisabledAlpha = 0.5f;

// The tint a control gives the graphics on its own object, and a held button to everything
// under it.
Color tint(const UiNode& n) {
  const Control* c = n.rect->control();
  const bool own = c && c->enabled();
  // Checked before the pressed state, so a held control that gets turned off looks disabled. The
  // walk supplies the groups' verdict, and is_interactable() adds the control's own flag.
  if (own && (!n.interactable || !c->is_interactable()))
    return {kDisabledTint, kDisabledTint, kDisabledTint, kDisabledAlpha};
  if (n.pressed || (own && c->pressed())) return {kPressedTint, kPressedTint, kPressedTint, 1};
  return Color::white();
}

Color times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The graphic a component is, and its kind; null for anything else.
const Graphic* graphic(const Component* c, DrawItem::Kind& kind) {
  if (const auto* g = component_cast<const Image>(c)) {
    kind = DrawItem::Kind::Image;
    return g;
  }
  if (const auto* g = component_cast<const RawImage>(c)) {
    kind = DrawItem::Kind::RawImage;
    return g;
  }
  if (const auto* g = component_cast<const Text>(c)) {
    kind = DrawItem::Kind::Text;
    return g;
  }
  return nullptr;
}

// The focus ring: four plain bars around the focused control, drawn over everything, in
// reference units at the control's canvas scale.
constexpr float kRingGap = 6, kRingWidth = 6;

void add_ring(std::vector<DrawItem>& out, const DrawItem& at, Color color) {
  static const std::array<Image, 4> bars;  // one graphic per bar: the renderer tracks each
  const float gap = kRingGap * at.scale, width = kRingWidth * at.scale;
  const Rect r{at.rect.x - gap - width, at.rect.y - gap - width, at.rect.w + 2 * (gap + width),
               at.rect.h + 2 * (gap + width)};
  const std::array<Rect, 4> rects{Rect{r.x, r.y, r.w, width},
                                  Rect{r.x, r.y + r.h - width, r.w, width},
                                  Rect{r.x, r.y + width, width, r.h - 2 * width},
                                  Rect{r.x + r.w - width, r.y + width, width, r.h - 2 * width}};
  for (std::size_t i = 0; i < bars.size(); ++i) {
    DrawItem item = at;
    item.kind = DrawItem::Kind::Image;
    item.graphic = &bars[i];
    item.rect = rects[i];
    item.color = color;
    out.push_back(item);
  }
}

// Whether `item` cannot touch a pixel inside its clip. The margin allows for the renderer
// placing items on whole pixels.
bool clipped_out(const DrawItem& item) {
  if (!item.clip) return false;
  const Rect& c = *item.clip;
  if (c.w <= 0 || c.h <= 0) return true;
  constexpr float kMargin = 2;
  const Rect r = item.reach();
  return r.x - kMargin >= c.x + c.w || r.x + r.w + kMargin <= c.x || r.y - kMargin >= c.y + c.h ||
         r.y + r.h + kMargin <= c.y;
}

}  // namespace

Rect DrawItem::reach() const {
  if (kind != Kind::Text) return rect;
  const float m = std::max(rect.w, rect.h) * 0.5f;
  return {rect.x - m, rect.y - m, rect.w + 2 * m, rect.h + 2 * m};
}

std::vector<DrawItem> draw_list(Scene& scene) {
  std::vector<DrawItem> out;
  const EventSystem* events = scene.engine() ? &scene.engine()->ui() : nullptr;
  const Control* ringed = events ? events->focus_ring() : nullptr;
  std::optional<DrawItem> ring;
  for (Canvas* canvas : canvases(scene))
    walk(*canvas, [&](const UiNode& n) {
      if (!n.rect) return;
      if (ringed && &ringed->object() == &n.object)
        ring =
            DrawItem{DrawItem::Kind::Image, &n.object, nullptr, n.rect->window_rect(), {}, n.clip,
                     canvas->scale()};
      // Worked out at the object's first enabled graphic, and shared by the others.
      std::optional<Rect> rect;
      std::optional<Color> tinted;
      for (const auto& comp : n.object.components()) {
        DrawItem item;
        const Graphic* g = graphic(comp.get(), item.kind);
        if (!g || !g->enabled()) continue;
        if (!rect) rect = n.rect->window_rect();
        if (!tinted) tinted = tint(n);
        item.object = &n.object;
        item.graphic = g;
        item.rect = item.kind == DrawItem::Kind::Image
                        ? static_cast<const Image*>(g)->draw_rect(*rect)
                        : *rect;
        item.color = times(g->color, *tinted);
        item.color.a *= n.alpha;
        item.clip = n.clip;
        item.scale = canvas->scale();
        if (item.color.a <= 0 || clipped_out(item)) continue;
        out.push_back(item);
      }
    });
  if (ring && !(ring->clip && (ring->clip->w <= 0 || ring->clip->h <= 0)))
    add_ring(out, *ring, events->focus_ring_color);
  return out;
}

}  // namespace engine
