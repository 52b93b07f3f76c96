// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/color.h"

namespace engine {

class Graphic;
class Object;
class Scene;

// One thing for the backend to draw, in order: later items go above earlier ones.
struct DrawItem {
  enum class Kind { Image, RawImage, Text };
  Kind kind = Kind::Image;
  const Object* object = nullptr;
  const Graphic* graphic = nullptr;  // an Image, RawImage or Text, as `kind` says
  // Window pixels, origin bottom-left; already fitted to the sprite for an image that
  // preserves its aspect.
  Rect rect;
  // The graphic's colour, dimmed while its control (or a button it sits in) is pressed or its
  // control is not interactable, its alpha
  // multiplied by the enclosing groups' opacity.
  Color color;
  std::optional<Rect> clip;  // window pixels: draw only inside
  float scale = 1;           // window pixels per reference unit (font sizes are in those)

  // The window pixels drawing it may touch, before the clip: its rectangle, and for a text half
  // its larger side again on every side (a line may run past its rectangle).
  Rect reach() const;

  template <typename T>
  const T& as() const {
    return static_cast<const T&>(*graphic);
  }
};

// Every visible graphic of every live canvas, in drawing order. Fully transparent graphics, and
// those whose reach lies wholly outside their clip (a long list's rows scrolled out of sight),
// are left out.
std::vector<DrawItem> draw_list(Scene& scene);

}  // namespace engine
