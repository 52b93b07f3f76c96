// SPDX-License-Identifier: Apache-2.0
#include "app/board/palette_layout.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace tessera {

engine::Vec2 PaletteLayout::position(std::size_t index) const {
  if (columns_ == 0) return {margin + spacing * static_cast<float>(index), 0};
  // With 3 columns and the default spacing and margin, index 7 is column 1 of row 2: x = 88 + 144
  // = 232, y = -(88 + 288) = -376.
  return {margin + spacing * static_cast<float>(index % columns_),
          -(margin + spacing * static_cast<float>(index / columns_))};
}

void PaletteLayout::set_columns(std::size_t columns) {
  if (columns == columns_) return;
  columns_ = columns;
  for (std::size_t i = 0; i < object().child_count(); ++i)
    if (auto* button = object().child(i)->get<engine::RectTransform>()) {
      button->set_anchors(anchor(), anchor());
      button->set_anchored_position(position(i));
    }
  // The number of buttons has not changed, so without this reset size() would return early and
  // keep the old shape.
  laidOut_ = static_cast<std::size_t>(-1);
  size();
}

void PaletteLayout::place(engine::Object& button, engine::Vec2 size) const {
  // A new button is the row's last child; finding its index among a thousand siblings by a
  // search would make building the palette quadratic.
  const std::size_t last = object().child_count() - 1;
  // For the last child the index is known at once; sibling_index() is asked only for others.
  const std::size_t index =
      object().child(last) == &button ? last : static_cast<std::size_t>(button.sibling_index());
  engine::RectTransform::fixed(button, anchor(), position(index), size);
}

void PaletteLayout::update() {
  size();
}

void PaletteLayout::size() {
  auto* list = object().get<engine::RectTransform>();
  if (!list) return;
  const std::size_t n = object().child_count();
  if (n == laidOut_) return;
  laidOut_ = n;
  // The length that k buttons take in one direction: 176 for one and 464 for three with the
  // defaults.
  const auto span = [this](std::size_t k) {
    return k == 0 ? 0 : margin * 2 + spacing * static_cast<float>(k - 1);
  };
  if (columns_ == 0) {
    // Only the width follows the buttons; the height stays as it was set elsewhere.
    if (list->size().x != span(n)) list->set_size({span(n), list->size().y});
    return;
  }
  // The row count rounds up: 7 buttons in 3 columns need 3 rows.
  const engine::Vec2 grid{span(columns_), span((n + columns_ - 1) / columns_)};
  if (list->size() != grid) list->set_size(grid);
}

}  // namespace tessera
