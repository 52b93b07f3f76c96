// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial };
// Where a fill starts: Left or Right for horizontal fills, Bottom or Top for vertical ones,
// and the edge whose middle a radial fill sweeps from.
enum class FillOrigin { Left, Right, Bottom, Top };

// A sprite (or a plain colour without one) stretched over its element's rectangle. A filled
// image shows only the part given by its fill amount, as progress bars and rings do.
class Image final : public Graphic {
 public:
  Image() = default;
  explicit Image(std::optional<Sprite> s, Color c = Color::white()) : sprite(std::move(s)) {
    color = c;
  }

  std::optional<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fill_method = FillMethod::Horizontal;
  FillOrigin fill_origin = FillOrigin::Left;
  bool fill_clockwise = true;  // radial fills
  // Draws the sprite as large as fits in the rectangle with its own aspect, centred.
  bool preserve_aspect = false;

  float fill_amount() const { return fill_amount_; }
  // Clamped to 0..1; anything that is not a number counts as 0.
  void set_fill_amount(float amount);

  // Where the sprite is drawn within an element rectangle.
  Rect draw_rect(Rect element) const;

 private:
  float fill_amount_ = 1;
};

}  // namespace engine
