// SPDX-License-Identifier: Apache-2.0
#include "engine/core/translate.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

// Runs the pattern twice, first to measure and then to fill a string of that length; a formatting
// error gives an empty string.
std::string format(const char* pattern, ...) {
  va_list args;
  va_start(args, pattern);
  va_list again;
  // The measuring pass uses up args, so the second needs its own copy.
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, pattern, args);
  va_end(args);
  std::string out;
  if (length > 0) {
    out.resize(static_cast<std::size_t>(length));
    std::vsnprintf(out.data(), out.size() + 1, pattern, again);
  }
  va_end(again);
  return out;
}

}  // namespace engine
