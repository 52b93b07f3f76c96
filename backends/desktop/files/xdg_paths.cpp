// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/files/xdg_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "backends/desktop/share/run_program.h"

namespace desktop {
namespace {

std::filesystem::path home_dir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

// The XDG base folder named by `variable`, or `fallback` under the home folder. Relative
// values are ignored, as the XDG rules ask.
std::filesystem::path xdg_dir(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  if (value && std::filesystem::path(value).is_absolute()) return value;
  return home_dir() / fallback;
}

}  // namespace

std::filesystem::path default_data_dir() {
  return xdg_dir("XDG_DATA_HOME", ".local/share") / "tessera";
}

std::filesystem::path default_preferences_file() {
  return xdg_dir("XDG_CONFIG_HOME", ".config") / "tessera" / "preferences";
}

std::filesystem::path default_recovery_dir() {
  return xdg_dir("XDG_STATE_HOME", ".local/state") / "tessera" / "recovery";
}

std::filesystem::path default_pictures_dir() {
  const std::filesystem::path home = home_dir();
  if (auto ran = run_program({"xdg-user-dir", "PICTURES"}, {std::chrono::seconds(2), 4096});
      ran && ran->status == 0) {
    std::string answer = ran->out;
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    const std::filesystem::path folder(answer);
    // Compared with a trailing separator on both, so "/home/ann/" is the home folder too.
    const auto same = [](const std::filesystem::path& a, const std::filesystem::path& b) {
      return (a / "").lexically_normal() == (b / "").lexically_normal();
    };
    if (folder.is_absolute() && !same(folder, home) && answer.find('\n') == std::string::npos)
      return folder;
  }
  return home / "Pictures";
}

}  // namespace desktop
