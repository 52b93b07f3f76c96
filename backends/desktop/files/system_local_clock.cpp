// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/files/system_local_clock.h"

#include <ctime>

namespace desktop {

// Splits the current time into local calendar fields, adding what tm leaves out: 1900 to the year
// and 1 to the month. A failed conversion returns a default LocalTime.
engine::LocalTime SystemLocalClock::now() const {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  if (!::localtime_r(&t, &local)) return {};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace desktop
