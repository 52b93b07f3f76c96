// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "backends/desktop/files/atomic_file.h"

namespace desktop {

// Whether `pid` is this program running: this process, or one whose executable is ours or
// whose name is ours or "tessera". A process that is there but cannot be looked at counts
// as running, so its files are kept.
bool is_running_tessera(pid_t pid);

using IsRunning = std::function<bool(pid_t)>;
// The process id in the name of a temporary file of some writer, or nothing for other names.
using TempPid = std::function<std::optional<pid_t>(std::string_view)>;

// How far below the data folder the sweep looks: our deepest folders are List/{c}.
inline constexpr int kSweepDepth = 2;

// Removes the temporary files that atomic writes of a killed run left behind: regular files
// named as write_file_atomically() names them whose writer is not `running`. Looks in
// `folder` and the folders under it, up to kSweepDepth levels down (links are not followed).
// Returns the files removed; one that cannot be removed is said on stderr.
// `pid_of` reads the names of another writer's temporary files.
std::vector<std::filesystem::path> remove_stray_temp_files(
    const std::filesystem::path& folder, const IsRunning& running = is_running_tessera,
    const TempPid& pid_of = atomic_temp_pid);

// The same for the temporary files of one file only, in its folder (which may hold anything:
// a preferences file chosen on the command line).
std::vector<std::filesystem::path> remove_stray_temp_files_of(
    const std::filesystem::path& file, const IsRunning& running = is_running_tessera);

// What a start does: both sweeps, for the data folder and the preferences file, with one
// line on stderr when something was removed.
void remove_stray_temp_files_at_start(const std::filesystem::path& data_dir,
                                      const std::filesystem::path& preferences_file);

}  // namespace desktop
