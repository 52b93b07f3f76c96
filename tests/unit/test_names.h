// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace test {

// A readable, stable name for a parameterised case, so that `ctest -R` can pick it and a
// failure says which case it was: the case's position and a description reduced to letters,
// digits and underscores ("3_tap_1_x" for the fourth case, "tap 1 x").
inline std::string case_name(std::size_t index, std::string_view description) {
  std::string name = std::to_string(index);
  bool gap = true;
  for (char c : description) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      if (gap) name += '_';
      name += c;
      gap = false;
    } else {
      gap = true;
    }
    if (name.size() >= 48) break;
  }
  return name;
}

}  // namespace test
