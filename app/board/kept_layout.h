// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/sprite.h"

namespace engine {
class Image;
class Object;
class RectTransform;
class Text;
}  // namespace engine

namespace tessera {

// The layout a screen's builders made, remembered part by part before another form's layout
// moves it, so that going back puts every part where it was built, to the unit.
class KeptLayout {
 public:
  // The element of `o`, remembered the first time (with its text's size and its image's
  // sprite, if it has them).
  engine::RectTransform& keep(engine::Object& o);
  // Puts everything remembered back as it was.
  void restore() const;

 private:
  struct Element {
    engine::RectTransform* rect;
    engine::Vec2 anchorMin, anchorMax, offsetMin, offsetMax, pivot;
  };
  struct Size {
    engine::Text* text;
    float fontSize;
  };
  struct Look {
    engine::Image* image;
    std::optional<engine::Sprite> sprite;
  };
  std::vector<Element> elements_;
  std::vector<Size> sizes_;
  std::vector<Look> looks_;
};

}  // namespace tessera
