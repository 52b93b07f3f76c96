#include "engine/ui/draw_list.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/control.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

constexpr float kPressedTint = 0.78f;
constexpr float kDisabledTint = 0.78f, kDisabledAlpha = 0.5f;

// The tint a control gives the graphics on its own object.
Color tint(const Object& o, bool interactable) {
  const Control* c = o.get<Control>();
  if (!c || !c->enabled()) return Color::white();
  if (!interactable || !c->is_interactable())
    return {kDisabledTint, kDisabledTint, kDisabledTint, kDisabledAlpha};
  if (c->pressed()) return {kPressedTint, kPressedTint, kPressedTint, 1};
  return Color::white();
}

Color times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

std::vector<DrawItem> draw_list(Scene& scene) {
  std::vector<DrawItem> out;
  for (Canvas* canvas : canvases(scene))
    walk(*canvas, [&](const UiNode& n) {
      if (!n.rect) return;
      for (const auto& comp : n.object.components()) {
        const auto* g = dynamic_cast<const Graphic*>(comp.get());
        if (!g || !g->enabled()) continue;
        DrawItem item;
        item.object = &n.object;
        item.graphic = g;
        item.rect = n.rect->window_rect();
        if (const auto* image = dynamic_cast<const Image*>(g)) {
          item.kind = DrawItem::Kind::Image;
          item.rect = image->draw_rect(item.rect);
        } else if (dynamic_cast<const RawImage*>(g)) {
          item.kind = DrawItem::Kind::RawImage;
        } else if (dynamic_cast<const Text*>(g)) {
          item.kind = DrawItem::Kind::Text;
        } else {
          continue;
        }
        item.color = times(g->color, tint(n.object, n.interactable));
        item.color.a *= n.alpha;
        item.clip = n.clip;
        item.scale = canvas->scale();
        if (item.color.a <= 0 || (item.clip && (item.clip->w <= 0 || item.clip->h <= 0))) continue;
        out.push_back(item);
      }
    });
  return out;
}

}  // namespace engine
