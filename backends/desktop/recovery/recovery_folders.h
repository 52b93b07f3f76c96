// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/result.h"

namespace desktop {

// /tmp/tessera-recovery-UID: the last place to keep work when the state folder cannot take it.
std::filesystem::path private_tmp_recovery_dir();

// Makes `dir` a folder that only this user can use. A missing one is created with mode 0700;
// an existing one must already be a real folder (not a link) owned by this user with mode
// 0700, since anyone may have made it first in a shared folder such as /tmp.
engine::Result<void> open_private_dir(const std::filesystem::path& dir);

// Whether `dir` exists and passes the checks of open_private_dir, without creating it.
bool is_private_dir(const std::filesystem::path& dir);

// When `dir` is refused (someone else made it first): a new folder beside it, `dir` + "-" and
// six random characters, made by mkdtemp with mode 0700, so nobody else can have made it.
engine::Result<std::filesystem::path> make_fresh_private_dir(const std::filesystem::path& dir);
// The folders make_fresh_private_dir made beside `dir` that still pass the checks, sorted.
std::vector<std::filesystem::path> fresh_private_dirs(const std::filesystem::path& dir);

}  // namespace desktop
