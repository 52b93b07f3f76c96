// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>

#include "engine/gfx/color.h"

// CIELAB (D65 white) and the CIEDE2000 colour difference: the perceptual space in which
// colours are compared when how alike they look matters.
namespace engine {

struct Lab {
  float l = 0, a = 0, b = 0;
};

// An sRGB colour given as 8-bit channels, in CIELAB.
Lab lab_of_bytes(uint8_t r, uint8_t g, uint8_t b);
// The same for float channels, clamped to 0..1 first (not a number counts as 0); alpha is
// ignored.
Lab lab_of(Color c);

// Squared Euclidean distance in CIELAB (the square of CIE76's delta E): cheap, for searches.
inline float lab_distance2(Lab x, Lab y) {
  const float dl = x.l - y.l, da = x.a - y.a, db = x.b - y.b;
  return dl * dl + da * da + db * db;
}

// CIEDE2000 with kL = kC = kH = 1. About 1 is the smallest difference a person sees side by
// side; symmetric in its arguments.
float delta_e_2000(Lab x, Lab y);

}  // namespace engine
