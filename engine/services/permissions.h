// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class PermissionState { Granted, MayAsk, Denied };

// Runtime permissions by their platform name ("android.permission.CAMERA"). A desktop grants
// everything; tests script the other answers.
class Permissions {
 public:
  virtual ~Permissions() = default;
  virtual PermissionState state(std::string_view permission) const = 0;
  // Asks the user; `answered` runs later on the main thread with the answer.
  virtual void request(std::string_view permission, std::function<void(bool granted)> answered) = 0;
  // Opens the app's page in the system settings, where a denied permission can be granted.
  virtual void open_app_settings() = 0;
};

}  // namespace engine
