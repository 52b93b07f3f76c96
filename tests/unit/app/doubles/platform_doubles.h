// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/permissions.h"
#include "engine/services/url_opener.h"

namespace tessera::testing {

// Records every address it is asked to open.
class RecordingUrlOpener : public engine::UrlOpener {
 public:
  engine::Result<void> open_url(std::string_view url) override {
    opened.emplace_back(url);
    return {};
  }
  std::vector<std::string> opened;
};

// Answers with a scripted state; a request is held until the test answers it.
class ScriptedPermissions : public engine::Permissions {
 public:
  engine::PermissionState state(std::string_view permission) const override {
    asked.emplace_back(permission);
    return current;
  }
  void request(std::string_view permission, std::function<void(bool)> answered) override {
    requested.emplace_back(permission);
    pending = std::move(answered);
  }
  void open_app_settings() override { ++settingsOpened; }
  // The user's answer to the pending request.
  void answer(bool granted) {
    auto fn = std::move(pending);
    pending = {};
    if (fn) fn(granted);
  }

  engine::PermissionState current = engine::PermissionState::Granted;
  mutable std::vector<std::string> asked;
  std::vector<std::string> requested;
  std::function<void(bool)> pending;
  int settingsOpened = 0;
};

}  // namespace tessera::testing
