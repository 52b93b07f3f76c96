// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "backends/desktop/files/file_ops.h"
#include "engine/core/result.h"

namespace desktop {

// Files larger than this are not read into memory; none of ours comes near it.
inline constexpr uintmax_t kMaxReadBytes = uintmax_t{256} << 20;

// The bytes of a regular file; nullopt when it is missing, not a regular file, unreadable or
// larger than kMaxReadBytes.
std::optional<std::vector<uint8_t>> read_file(const std::filesystem::path& file);

// When `file` was last written, in nanoseconds since 1970; nothing when it cannot be told.
std::optional<int64_t> modified_ns(const std::filesystem::path& file);

// Writes all of `bytes` to `fd`, going on after short writes and interruptions; `temp` names
// the file in the error.
engine::Result<void> write_all_to(int fd, std::span<const uint8_t> bytes, FileOps& ops,
                                  const std::filesystem::path& temp);

// Replaces `file` so that a crash at any moment leaves either the old file or the new one:
// write a temporary file in the same folder, fsync it, rename it over the old one, fsync the
// folder. The parent folder must exist. On failure the old file is untouched, the temporary
// file is removed and the error says which step failed. A failed fsync of the folder after the
// rename is only reported on stderr, since the new file is already in place.
engine::Result<void> write_file_atomically(const std::filesystem::path& file,
                                           std::span<const uint8_t> bytes,
                                           FileOps& ops = posix_file_ops());

// The process id in the name of a temporary file that write_file_atomically() makes,
// ".NAME.tmp.PID.N" with one or more numbers after the process id; nullopt for any other name.
std::optional<pid_t> atomic_temp_pid(std::string_view file_name);

}  // namespace desktop
