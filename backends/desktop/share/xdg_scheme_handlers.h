// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <chrono>
#include <string_view>

#include "engine/services/scheme_handlers.h"

namespace desktop {

// Answers "is a program registered for links of this scheme" from the desktop's MIME database:
// `xdg-mime query default x-scheme-handler/SCHEME` prints the handler's .desktop file, or
// nothing. A missing xdg-mime, a failure or a query that outlives the timeout (the child is
// killed) answers false. Only schemes of [a-z0-9+.-] are asked about; anything else is false.
// Each call asks afresh, so that a program installed (or removed) while the app runs counts
// from the next press on.
class XdgSchemeHandlers final : public engine::SchemeHandlers {
 public:
  explicit XdgSchemeHandlers(std::chrono::milliseconds timeout = std::chrono::seconds(2));

  bool has_handler(std::string_view scheme) const override;

 private:
  std::chrono::milliseconds timeout_;
};

// Whether `scheme` is a non-empty run of [a-z0-9+.-], the only schemes handed to xdg-mime.
bool is_queryable_scheme(std::string_view scheme);

}  // namespace desktop
