// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Canvas;
class Object;
class RectTransform;
class Scene;

// One element met on a walk over a canvas, with what its ancestors pass down to it.
struct UiNode {
  Object& object;
  const Canvas& canvas;
  const RectTransform* rect = nullptr;  // null for objects that are no UI element
  float alpha = 1;                      // product of the enclosing groups' opacity
  bool interactable = true;             // no enclosing group turns controls off
  bool blocks = true;                   // no enclosing group lets presses through
  std::optional<Rect> clip;             // window pixels; from enclosing masks
  bool pressed = false;                 // on or under a button that is held down
};

// The live canvases of the scene (the screen's, then the survivors'), in drawing order:
// ascending sort order, equal orders in tree order.
std::vector<Canvas*> canvases(Scene& scene);

// Visits the canvas's active objects depth first, parents before children and children in
// sibling order: the order they are drawn in, each above the ones before.
void walk(const Canvas& canvas, const std::function<void(const UiNode&)>& visit);

}  // namespace engine
