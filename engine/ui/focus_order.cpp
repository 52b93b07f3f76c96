// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/focus_order.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/control.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Lists the controls that keyboard focus can land on and works out where a move leads. The
// canvases are walked in turn into one list, a covering backdrop empties what was gathered so far,
// and the rest is sorted into rows. A move then works on that list alone, from the rectangles
// stored in it, so an index only has meaning for the list it was found in.
Vec2 centre(const Rect& r) {
  return {r.x + r.w / 2, r.y + r.h / 2};
}

// A press-taking graphic over the whole canvas that is no control: a dialog's backdrop.
bool covers_canvas(const UiNode& n) {
  if (n.rect->control() || !n.blocks || n.alpha <= 0) return false;
  bool takes = false;
  for (const auto& c : n.object.components())
    if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled())
      takes = takes || g->raycast_target;
  if (!takes) return false;
  const Rect r = n.rect->window_rect();
  const Vec2 w = n.canvas.window_size();
  // Half a pixel of slack on each side lets rounding in the layout pass as full cover.
  return r.x <= 0.5f && r.y <= 0.5f && r.x + r.w >= w.x - 0.5f && r.y + r.h >= w.y - 0.5f;
}

// Rows from the top, each from the left: a control joins the row above it when its centre lies
// within the row's first control.
void reading_order(std::vector<Focusable>& v) {
  std::stable_sort(v.begin(), v.end(), [](const Focusable& a, const Focusable& b) {
    return centre(a.rect).y > centre(b.rect).y;
  });
  for (std::size_t start = 0; start < v.size();) {
    // This refers into v, so it must be read before the sort below moves the elements.
    const Rect& lead = v[start].rect;
    // Window y grows upwards, so lead.y is the bottom edge. With a lead at y 100 and height 40, a
    // centre at 105 joins the row and one at 95 starts the next.
    std::size_t end = start + 1;
    while (end < v.size() && centre(v[end].rect).y >= lead.y) ++end;
    std::stable_sort(v.begin() + std::ptrdiff_t(start), v.begin() + std::ptrdiff_t(end),
                     [](const Focusable& a, const Focusable& b) { return a.rect.x < b.rect.x; });
    start = end;
  }
}

}  // namespace

std::vector<Focusable> focus_order(Scene& scene, bool* dialog) {
  std::vector<Focusable> out;
  if (dialog) *dialog = false;
  for (Canvas* canvas : canvases(scene))
    walk(*canvas, [&](const UiNode& n) {
      if (!n.rect) return;
      if (covers_canvas(n)) {
        out.clear();
        if (dialog) *dialog = true;
        return;
      }
      Control* c = n.rect->control();
      if (!c || !c->enabled() || !n.interactable || !n.blocks || n.alpha <= 0) return;
      if (!c->is_interactable() || !c->takes_focus()) return;
      const Rect r = n.rect->window_rect();
      if (r.w >= 1 && r.h >= 1) out.push_back({c, r});
    });
  reading_order(out);
  return out;
}

std::size_t move_focus(const std::vector<Focusable>& order, std::size_t from, FocusMove move) {
  const std::size_t n = order.size();
  // Also catches an empty order, which would otherwise divide by zero below.
  if (from >= n) return from;
  switch (move) {
    case FocusMove::Next:
      return (from + 1) % n;
    case FocusMove::Previous:
      // Adding n first keeps the unsigned index from going below zero: from 0 of 5 gives 4.
      return (from + n - 1) % n;
    case FocusMove::Right:
      return from + 1 < n ? from + 1 : from;
    case FocusMove::Left:
      return from > 0 ? from - 1 : from;
    case FocusMove::Up:
    case FocusMove::Down:
      break;
  }
  const float sign = move == FocusMove::Up ? 1.0f : -1.0f;  // window y grows upwards
  const Vec2 at = centre(order[from].rect);
  std::size_t best = from;
  float best_score = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 c = centre(order[i].rect);
    const float along = (c.y - at.y) * sign;
    // Skips the starting control too, whose distance is 0.
    if (along < order[from].rect.h / 4) continue;  // not above (below) this row
    // Sideways distance counts double: 50 straight up scores 50 and beats 30 up and 20 aside,
    // which scores 70.
    const float score = along + 2 * std::abs(c.x - at.x);
    if (score < best_score) {
      best_score = score;
      best = i;
    }
  }
  return best;
}

}  // namespace engine
