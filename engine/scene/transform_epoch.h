// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>

namespace engine {

// A count of the changes to where objects are: a local position or scale set to another value,
// or a move to another parent (and whatever else a layout cache declares as such). A cache of
// positions worked out from the tree, such as the UI layout, keeps the count it was made at:
// while the count is the same, nothing it was made from has moved.
inline std::uint64_t& transform_epoch_counter() {
  static std::uint64_t count = 1;
  return count;
}
inline std::uint64_t transform_epoch() {
  return transform_epoch_counter();
}
inline void note_transform_change() {
  ++transform_epoch_counter();
}

}  // namespace engine
