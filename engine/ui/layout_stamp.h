// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>

namespace engine {

// A fresh number for each change of a layout rectangle (an element's or a canvas's). An element
// remembers the number of the parent rectangle it was laid out in, so one comparison tells it
// whether to lay itself out again. Numbers are never reused, so a new parent never looks like
// the old one.
inline std::uint64_t next_layout_stamp() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace engine
