// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "backends/desktop/files/file_ops.h"
#include "engine/core/result.h"

namespace desktop {

// Writes `bytes` as a new file in `folder` under the first free name of `name_for(1)`,
// `name_for(2)`, ... `name_for(tries)`, never replacing a file that is there, even one that
// another program creates meanwhile: the bytes go to a temporary file first (written and
// synced), which is then given the name only if the name is free. A crash leaves no half
// file under any of the names. The folder must exist. Returns the path written; fails when
// every name is taken or a step fails (the temporary file is removed).
// The process id in the name of the temporary file that write_new_file() makes,
// ".new.PID.N.tmp"; nothing for any other name.
std::optional<pid_t> new_file_temp_pid(std::string_view file_name);

engine::Result<std::filesystem::path> write_new_file(
    const std::filesystem::path& folder, const std::function<std::string(int)>& name_for, int tries,
    std::span<const uint8_t> bytes, FileOps& ops = posix_file_ops());

}  // namespace desktop
