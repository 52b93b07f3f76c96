#include "backends/desktop/xdg_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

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

}  // namespace desktop
