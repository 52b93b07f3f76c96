// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <string_view>

#include "engine/services/permissions.h"

namespace desktop {

// A desktop asks nobody for a camera or the Pictures folder: every permission is granted.
class GrantedPermissions final : public engine::Permissions {
 public:
  engine::PermissionState state(std::string_view permission) const override;
  // Answers true at once, before returning.
  void request(std::string_view permission, std::function<void(bool granted)> answered) override;
  // Does nothing: a desktop has no settings page of an app's permissions, and nothing here is
  // ever denied that such a page could grant.
  void open_app_settings() override;
};

}  // namespace desktop
