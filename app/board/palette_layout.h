#pragma once

#include "engine/scene/component.h"

namespace tessera {

// Lays the palette buttons out in one row in sibling order (so in palette order) and keeps
// the row's width equal to its buttons, so the palette scrolls sideways however many there are.
class PaletteLayout : public engine::Component {
 public:
  float spacing = 144;  // reference units from one button's centre to the next
  float margin = 88;    // from the row's ends to the first and last centres

 protected:
  void update() override;
};

}  // namespace tessera
