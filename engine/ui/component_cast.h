// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <type_traits>
#include <typeinfo>

#include "engine/scene/exact_type.h"

namespace engine {

// The component as a T, or null. For a final T comparing the exact type says the same as a
// dynamic_cast at a fraction of the cost, which matters in loops over every UI component of
// every frame.
template <typename T, typename C>
T* component_cast(C* c) {
  if constexpr (std::is_final_v<T>)
    return is_exactly<T>(*c) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}

}  // namespace engine
