// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <optional>

#include "app/gallery/gallery_layout.h"
#include "engine/scene/component.h"

namespace tessera {

// Keeps the picture list laid out in the form its window calls for. The form depends on the
// canvas's pixels per unit as well as on its size (cells stay large enough for their words to
// be read), and a window of the same shape at another size changes only the former, which no
// size change reports: so the keeper also looks at the canvas it sits on every frame.
class FormKeeper final : public engine::Component {
 public:
  std::function<void(const GalleryForm&)> apply;

  // Applies the canvas's form when it differs from the one applied last.
  void layOut(const engine::Canvas& canvas);

 protected:
  void update() override;

 private:
  std::optional<GalleryForm> last_;
};

}  // namespace tessera
