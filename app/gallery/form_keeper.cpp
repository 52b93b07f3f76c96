// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/form_keeper.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"

namespace tessera {

void FormKeeper::layOut(const engine::Canvas& canvas) {
  const GalleryForm form = galleryForm(canvas);
  // An empty last_ equals no form, so the first call applies one; until apply is set nothing is
  // recorded, so no form is missed.
  if (last_ == form || !apply) return;
  last_ = form;
  apply(form);
}

void FormKeeper::update() {
  if (const auto* canvas = object().get<engine::Canvas>()) layOut(*canvas);
}

}  // namespace tessera
