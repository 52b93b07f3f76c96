// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tessera {

// Lays the palette buttons out in one row in sibling order (so in palette order) and keeps
// the row's width equal to its buttons, so the palette scrolls sideways however many there are.
// A button is placed once, where it is made (place()): its place depends only on its sibling
// index, never on the row's width, so a thousand buttons are not laid out a second time. The
// row is sized again only when the number of buttons changes.
class PaletteLayout final : public engine::Component {
 public:
  float spacing = 144;  // reference units from one button's centre to the next
  float margin = 88;    // from the row's ends to the first and last centres

  // The centre of the button at sibling index `index`, from the row's left edge.
  engine::Vec2 position(std::size_t index) const {
    return {margin + spacing * static_cast<float>(index), 0};
  }
  // Gives a new button (a child of this row, usually its last, not yet a UI element) its
  // fixed-size element at its place in the row.
  void place(engine::Object& button, engine::Vec2 size) const;

 protected:
  void update() override;

 private:
  std::size_t laidOut_ = static_cast<std::size_t>(-1);  // buttons at the last sizing
};

}  // namespace tessera
