#pragma once

#include <cstddef>

#include "engine/scene/component.h"

namespace tessera {

// Lays the palette buttons out in one row in sibling order (so in palette order) and keeps
// the row's width equal to its buttons, so the palette scrolls sideways however many there are.
// Only the layout moves the buttons, so it runs again only when their number changes: reading a
// UI element's rectangle is not free, and a camera picture can have hundreds of colours.
class PaletteLayout : public engine::Component {
 public:
  float spacing = 144;  // reference units from one button's centre to the next
  float margin = 88;    // from the row's ends to the first and last centres

 protected:
  void update() override;

 private:
  std::size_t laidOut_ = static_cast<std::size_t>(-1);  // buttons at the last layout
};

}  // namespace tessera
