// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/files/granted_permissions.h"

namespace desktop {

// Answers every permission question with granted and keeps no state; request() skips an empty
// callback, which would throw if called.
engine::PermissionState GrantedPermissions::state(std::string_view) const {
  return engine::PermissionState::Granted;
}

void GrantedPermissions::request(std::string_view, std::function<void(bool granted)> answered) {
  if (answered) answered(true);
}

void GrantedPermissions::open_app_settings() {}

}  // namespace desktop
