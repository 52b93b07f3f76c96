// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/url_opener.h"

namespace sdl {

// Opens addresses with SDL_OpenURL (on a desktop: xdg-open, by argument vector). Only links
// the app itself makes are opened: the schemes http, https, mailto, file, market, amzn and fb;
// any other scheme, an address without one, or one with control characters is refused with an
// error. With a log file (TESSERA_URL_LOG) each accepted address is appended to it as a line
// instead, so tests can see what would have opened without starting a browser.
class SdlUrlOpener final : public engine::UrlOpener {
 public:
  explicit SdlUrlOpener(std::optional<std::filesystem::path> log = log_from_environment());

  engine::Result<void> open_url(std::string_view url) override;

  // The file named by TESSERA_URL_LOG, when set and not empty.
  static std::optional<std::filesystem::path> log_from_environment();

 private:
  std::optional<std::filesystem::path> log_;
};

// The scheme of `url` in lower case when it is one the app opens, else nullopt.
std::optional<std::string> openable_scheme(std::string_view url);

}  // namespace sdl
