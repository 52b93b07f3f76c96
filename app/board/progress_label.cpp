// SPDX-License-Identifier: Apache-2.0
#include "app/board/progress_label.h"

#include <cmath>
#include <string>

#include "engine/scene/object.h"

namespace tessera {

void ProgressLabel::update() {
  const engine::Image* source = source_.get();
  if (!source) return;
  // Floor, so that "100 %" means every cell is painted.
  const int percent = static_cast<int>(std::floor(source->fill_amount() * 100.0f + 1e-4f));
  if (percent == shown_) return;
  shown_ = percent;
  if (auto* text = object().get<engine::Text>()) text->text = std::to_string(percent) + " %";
}

}  // namespace tessera
