// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/canvas_walk.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/component_cast.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Finds the enabled canvases under the scene's two roots, and walks the tree of one canvas,
// handing each active object to a callback together with what its ancestors pass down. That state
// travels by value through the recursion, so opacity, clip and the pressed flag reach an object's
// descendants but never its siblings. An inactive object hides its whole subtree from both
// searches.
void find(Object& o, std::vector<Canvas*>& out) {
  if (!o.active_self()) return;
  if (auto* c = o.get<Canvas>(); c && c->enabled()) {
    out.push_back(c);
    return;  // a canvas inside another is drawn as part of it
  }
  for (const auto& child : o.children()) find(*child, out);
}

// No clip yet means b alone. Rectangles that do not meet give a zero-sized one, not an empty
// optional, which would mean unclipped: x spans 0 to 10 and 20 to 30 give x = 20, w = 0.
std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  const float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void visit_tree(Object& o, UiNode state, const std::function<void(const UiNode&)>& visit) {
  if (!o.active_self()) return;
  UiNode node{o,           state.canvas,       o.get<RectTransform>(),
              state.alpha, state.interactable, state.blocks,
              state.clip,  state.pressed};
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (const auto* g = component_cast<const CanvasGroup>(c.get())) {
      // Changed before the visit, so a group also affects its own object; 0.5 inside 0.5 gives
      // 0.25.
      node.alpha *= g->alpha;
      node.interactable = node.interactable && g->interactable;
      node.blocks = node.blocks && g->blocks_raycasts;
    } else if (component_cast<const RectMask>(c.get()) && node.rect) {
      node.clip = intersect(node.clip, node.rect->window_rect());
    }
  }
  // A held button darkens all it holds (its icon, its picture), not only its own graphic.
  if (node.rect && !node.pressed)
    if (const Control* c = node.rect->control(); c && c->pressed() && c->enabled())
      node.pressed = dynamic_cast<const Button*>(c) != nullptr;
  visit(node);
  for (std::size_t i = 0; i < o.child_count(); ++i) visit_tree(*o.child(i), node, visit);
}

}  // namespace

std::vector<Canvas*> canvases(Scene& scene) {
  std::vector<Canvas*> out;
  find(scene.root(), out);
  find(scene.persistent_root(), out);
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; });
  return out;
}

void walk(const Canvas& canvas, const std::function<void(const UiNode&)>& visit) {
  if (!canvas.live()) return;
  // Starts from neutral state: groups and masks above the canvas object are not taken in.
  visit_tree(canvas.object(), UiNode{canvas.object(), canvas, nullptr, 1, true, true, {}}, visit);
}

}  // namespace engine
