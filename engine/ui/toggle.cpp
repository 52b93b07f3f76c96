// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace engine {

void Toggle::set_is_on(bool on) {
  // A listener that sets the same value again ends here instead of notifying once more.
  if (on == on_) return;
  set_is_on_without_notify(on);
  on_value_changed.invoke(on_);
}

void Toggle::set_is_on_without_notify(bool on) {
  on_ = on;
  show();
}

void Toggle::set_graphic(Graphic& graphic) {
  graphic_ = graphic.weak_as(&graphic);
  // The constructor only stores the state; this brings a new graphic in line with it.
  show();
}

void Toggle::show() {
  if (Graphic* g = graphic_.get()) g->set_enabled(on_);
}

}  // namespace engine
