// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/control.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/component_cast.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Climbs from the control's object to the root on every call, storing nothing, so a changed group
// counts at once; a single enabled group with interactable off, even on the control's own object,
// is enough.
bool Control::is_interactable() const {
  if (!interactable) return false;
  for (const Object* o = &object(); o; o = o->parent())
    for (const auto& c : o->components())
      if (const auto* g = component_cast<const CanvasGroup>(c.get());
          g && g->enabled() && !g->interactable)
        return false;
  return true;
}

RectTransform* Control::rect_transform() const {
  return object().get<RectTransform>();
}

}  // namespace engine
