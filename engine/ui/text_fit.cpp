// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/text_fit.h"

#include <algorithm>

namespace engine {

int fit_text_size(int own, int floor, int box_width, int box_height, const MeasureText& measure) {
  floor = std::max(1, std::min(floor, own));
  const auto fits = [&](int size) {
    const TextBlock b = measure(size, box_width);
    return b.widest_piece <= box_width && b.width <= box_width && b.height <= box_height;
  };
  if (fits(own)) return own;
  // A smaller text takes no more room: the largest size that fits lies between the two.
  int low = floor, high = own - 1;
  if (!fits(low)) return floor;
  while (low < high) {
    const int middle = (low + high + 1) / 2;
    if (fits(middle))
      low = middle;
    else
      high = middle - 1;
  }
  return low;
}

}  // namespace engine
