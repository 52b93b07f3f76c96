// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <cstddef>
#include <typeinfo>

namespace engine {

// Whether `c`'s dynamic type is exactly T. A type_info comparison that fails compares the two
// names, and the UI and world walks make thousands of failing ones a frame; so each thread
// remembers the first few other types it has met, and tells them from T by address. A type
// met once stays that type, so what is remembered never goes stale.
template <typename T, typename C>
bool is_exactly(const C& c) {
  const std::type_info& type = typeid(c);
  if (&type == &typeid(T)) return true;
  thread_local std::array<const std::type_info*, 24> others{};
  thread_local std::size_t known = 0;
  for (std::size_t i = 0; i < known; ++i)
    if (others[i] == &type) return false;
  if (type == typeid(T)) return true;  // the same type named twice (another library's copy)
  if (known < others.size()) others[known++] = &type;
  return false;
}

}  // namespace engine
