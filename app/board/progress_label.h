// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tessera {

// Shows an image's fill amount as a whole percentage ("38 %") in a text on the same object.
// The board only keeps the fill of its overall progress bar; this mirrors it in words.
class ProgressLabel : public engine::Component {
 public:
  explicit ProgressLabel(engine::Image& source) : source_(source.weak_as(&source)) {}

 protected:
  void update() override;

 private:
  engine::Weak<engine::Image> source_;
  int shown_ = -1;
};

}  // namespace tessera
