// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tessera {

// Lays the palette buttons out in sibling order (so in palette order): in one row that scrolls
// sideways, or in a grid of a few columns that scrolls down (a side column), and keeps the
// list's size equal to its buttons however many there are. A button is placed once, where it is
// made (place()): its place depends only on its sibling index, never on the list's size, so a
// thousand buttons are not laid out a second time. The list is sized again only when the number
// of buttons changes, and every button is placed anew only when the columns do.
class PaletteLayout final : public engine::Component {
 public:
  float spacing = 144;  // reference units from one button's centre to the next
  float margin = 88;    // from the row's ends to the first and last centres

  // The centre of the button at sibling index `index`: from the row's left edge, or from the
  // grid's top-left corner.
  engine::Vec2 position(std::size_t index) const;
  // 0: one row; otherwise buttons a row of the grid. Places every button anew.
  void set_columns(std::size_t columns);
  std::size_t columns() const { return columns_; }
  // Gives a new button (a child of this row, usually its last, not yet a UI element) its
  // fixed-size element at its place in the row.
  void place(engine::Object& button, engine::Vec2 size) const;

 protected:
  void update() override;

 private:
  void size();
  // Where positions count from: the row's left middle, or the grid's top-left corner.
  engine::Vec2 anchor() const { return columns_ == 0 ? engine::Vec2{0, 0.5f} : engine::Vec2{0, 1}; }

  std::size_t columns_ = 0;
  std::size_t laidOut_ = static_cast<std::size_t>(-1);  // buttons at the last sizing
};

}  // namespace tessera
