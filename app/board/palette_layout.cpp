#include "app/board/palette_layout.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace tessera {

void PaletteLayout::update() {
  auto* row = object().get<engine::RectTransform>();
  if (!row) return;
  const std::size_t n = object().child_count();
  if (n == laidOut_) return;
  laidOut_ = n;
  const float width = n == 0 ? 0 : margin * 2 + spacing * static_cast<float>(n - 1);
  if (row->size().x != width) row->set_size({width, row->size().y});
  for (std::size_t i = 0; i < n; ++i) {
    auto* button = object().child(i)->get<engine::RectTransform>();
    if (!button) continue;
    // Setting reads the layout once; reading it first to compare would read it twice.
    button->set_anchored_position({margin + spacing * static_cast<float>(i), 0});
  }
}

}  // namespace tessera
