// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string_view>

namespace engine {

// Whether the platform has a program registered for a link scheme ("market", "fb"): the
// desktop's answer to "is the app that opens these links installed".
class SchemeHandlers {
 public:
  virtual ~SchemeHandlers() = default;
  virtual bool has_handler(std::string_view scheme) const = 0;
};

}  // namespace engine
