// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/services/local_clock.h"

namespace desktop {

// The computer's clock in the user's time zone (TZ, else the system's).
class SystemLocalClock final : public engine::LocalClock {
 public:
  engine::LocalTime now() const override;
};

}  // namespace desktop
