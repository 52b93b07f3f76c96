// SPDX-License-Identifier: Apache-2.0
#include "app/board/kept_layout.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tessera {

// `o` must have a RectTransform, as it is dereferenced unchecked. A later call for the same
// element records nothing, so values already changed never replace the built ones.
engine::RectTransform& KeptLayout::keep(engine::Object& o) {
  auto* rect = o.get<engine::RectTransform>();
  if (std::none_of(elements_.begin(), elements_.end(),
                   [rect](const Element& e) { return e.rect == rect; })) {
    elements_.push_back({rect, rect->anchor_min(), rect->anchor_max(), rect->offset_min(),
                         rect->offset_max(), rect->pivot()});
    if (auto* text = o.get<engine::Text>()) sizes_.push_back({text, text->font_size});
    if (auto* image = o.get<engine::Image>()) looks_.push_back({image, image->sprite});
  }
  return *rect;
}

// The records stay, so this can run again after another change. They are raw pointers: each
// element remembered must still exist.
void KeptLayout::restore() const {
  for (const Element& e : elements_) {
    // The pivot goes first, so the anchors and offsets written last are what stands.
    e.rect->set_pivot(e.pivot);
    e.rect->set_layout(e.anchorMin, e.anchorMax, e.offsetMin, e.offsetMax);
  }
  for (const Size& s : sizes_) s.text->font_size = s.fontSize;
  for (const Look& l : looks_) l.image->sprite = l.sprite;
}

}  // namespace tessera
