// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string_view>

#include "engine/core/result.h"

namespace engine {

// Hands an address (a web page, a store or social app's deep link, a file:// folder) to the
// platform, which opens it in the program that handles its scheme. Never through a shell.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual Result<void> open_url(std::string_view url) = 0;
};

}  // namespace engine
