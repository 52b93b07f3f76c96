// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/services/preferences.h"

namespace tessera {

// Writes a preference. The store reports a failed write once itself; the value still holds
// for this run, so callers go on either way.
void keepSetting(engine::Preferences& preferences, std::string_view key, int32_t value);

}  // namespace tessera
