#pragma once

#include <filesystem>

namespace desktop {

// $XDG_DATA_HOME/tessera, or ~/.local/share/tessera when that is unset or not absolute.
std::filesystem::path default_data_dir();

// $XDG_CONFIG_HOME/tessera/preferences, or ~/.config/tessera/preferences.
std::filesystem::path default_preferences_file();

}  // namespace desktop
