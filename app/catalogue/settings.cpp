// SPDX-License-Identifier: Apache-2.0
#include "app/catalogue/settings.h"

namespace tessera {

void keepSetting(engine::Preferences& preferences, std::string_view key, int32_t value) {
  (void)preferences.set_int(key, value);  // a failure is reported by the store
}

}  // namespace tessera
