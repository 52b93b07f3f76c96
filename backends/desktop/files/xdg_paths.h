// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>

namespace desktop {

// $XDG_DATA_HOME/tessera, or ~/.local/share/tessera when that is unset or not absolute.
std::filesystem::path default_data_dir();

// $XDG_CONFIG_HOME/tessera/preferences, or ~/.config/tessera/preferences.
std::filesystem::path default_preferences_file();

// $XDG_STATE_HOME/tessera/recovery, or ~/.local/state/tessera/recovery: where work that could
// not be saved in the data folder is kept for the next run.
std::filesystem::path default_recovery_dir();

// The user's Pictures folder: what `xdg-user-dir PICTURES` answers, unless that is missing,
// fails, is not an absolute path or is the home folder itself (its answer when no Pictures
// folder is configured); then ~/Pictures.
std::filesystem::path default_pictures_dir();

}  // namespace desktop
