// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/recovery/recovery_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace desktop {
namespace {

engine::Error refused(const std::filesystem::path& dir, const std::string& why) {
  return engine::fail("cannot use " + dir.string() + ": " + why);
}

// What is wrong with `dir` as a private folder, or nothing.
engine::Result<void> check_private(const std::filesystem::path& dir) {
  struct stat st {};
  // lstat() does not follow a symbolic link, so a link fails the next test even when it points to
  // a private folder.
  if (::lstat(dir.c_str(), &st) != 0) return refused(dir, std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) return refused(dir, "it is not a folder");
  if (st.st_uid != ::geteuid()) return refused(dir, "it belongs to another user");
  // The mask takes in the setuid, setgid and sticky bits too, so the mode has to be exactly 0700:
  // both 0750 and 1700 are refused.
  if ((st.st_mode & 07777) != 0700) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    return refused(dir, std::string("others may use it (mode ") + mode + ")");
  }
  return {};
}

}  // namespace

std::filesystem::path private_tmp_recovery_dir() {
  // The user id keeps the folders of different users apart: user 1000 gets
  // /tmp/tessera-recovery-1000.
  return "/tmp/tessera-recovery-" + std::to_string(::geteuid());
}

engine::Result<void> open_private_dir(const std::filesystem::path& dir) {
  // Only a folder made by this call has its mode set; one that was there already is left unchanged
  // and has to pass check_private() as it is.
  if (::mkdir(dir.c_str(), 0700) == 0) {
    // The umask may have taken bits away; it cannot have added any.
    if (::chmod(dir.c_str(), 0700) != 0) return refused(dir, std::strerror(errno));
  } else if (errno != EEXIST) {
    return refused(dir, std::strerror(errno));
  }
  return check_private(dir);
}

bool is_private_dir(const std::filesystem::path& dir) {
  return check_private(dir).ok();
}

engine::Result<std::filesystem::path> make_fresh_private_dir(const std::filesystem::path& dir) {
  const std::string pattern = dir.string() + "-XXXXXX";
  std::string name = pattern;  // mkdtemp fills in the Xs
  // mkdtemp() writes into the buffer it is given, so `name` is a copy and `pattern` stays whole
  // for the message.
  if (::mkdtemp(name.data()) == nullptr) return refused(pattern, std::strerror(errno));
  TRY(check_private(name));
  return std::filesystem::path(name);
}

std::vector<std::filesystem::path> fresh_private_dirs(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  const std::string prefix = dir.filename().string() + "-";
  constexpr size_t kRandomPart = 6;  // as mkdtemp makes it
  std::error_code ec;
  // An error ends the listing, and the folders found up to then are still returned.
  for (std::filesystem::directory_iterator it(dir.parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // For tessera-recovery-1000 the prefix has 22 characters, so only names of 28 match. The cheap
    // name tests come before the check on disk.
    if (name.size() == prefix.size() + kRandomPart && name.starts_with(prefix) &&
        is_private_dir(it->path()))
      found.push_back(it->path());
  }
  // A directory is listed in no particular order; sorting makes callers try the folders in the
  // same order each time.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace desktop
