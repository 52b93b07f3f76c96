// SPDX-License-Identifier: Apache-2.0
#include "app/board/palette_layout.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace tessera {

void PaletteLayout::place(engine::Object& button, engine::Vec2 size) const {
  // A new button is the row's last child; finding its index among a thousand siblings by a
  // search would make building the palette quadratic.
  const std::size_t last = object().child_count() - 1;
  const std::size_t index =
      object().child(last) == &button ? last : static_cast<std::size_t>(button.sibling_index());
  engine::RectTransform::fixed(button, {0, 0.5f}, position(index), size);
}

void PaletteLayout::update() {
  auto* row = object().get<engine::RectTransform>();
  if (!row) return;
  const std::size_t n = object().child_count();
  if (n == laidOut_) return;
  laidOut_ = n;
  const float width = n == 0 ? 0 : margin * 2 + spacing * static_cast<float>(n - 1);
  if (row->size().x != width) row->set_size({width, row->size().y});
}

}  // namespace tessera
