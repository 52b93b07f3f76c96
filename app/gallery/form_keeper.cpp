// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/form_keeper.h"

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace tessera {

void FormKeeper::layOut(const engine::Canvas& canvas) {
  const engine::Scene* scene = object().scene();
  const float ratio = scene && scene->engine() ? scene->engine()->ui().pixels_per_point() : 1;
  const GalleryForm form = galleryForm(canvas, ratio);
  if (last_ == form || !apply) return;
  last_ = form;
  apply(form);
}

void FormKeeper::update() {
  if (const auto* canvas = object().get<engine::Canvas>()) layOut(*canvas);
}

}  // namespace tessera
