#pragma once

#include <filesystem>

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

}  // namespace desktop
