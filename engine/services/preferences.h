// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/result.h"

namespace engine {

// A store of 32-bit integers by key. An absent key reads as the default the caller gives.
// Every set is persisted at once; if that fails the value still holds for this run and the
// error is returned (and reported by the implementation).
class Preferences {
 public:
  virtual ~Preferences() = default;

  virtual int32_t get_int(std::string_view key, int32_t default_value) const = 0;
  virtual Result<void> set_int(std::string_view key, int32_t value) = 0;
  virtual bool has_key(std::string_view key) const = 0;
  // Removing a key that is absent is not an error.
  virtual Result<void> delete_key(std::string_view key) = 0;
};

}  // namespace engine
