#include "backends/desktop/recovery/recovery_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace desktop {
namespace {

engine::Error refused(const std::filesystem::path& dir, const std::string& why) {
  return engine::fail("cannot use " + dir.string() + ": " + why);
}

// What is wrong with `dir` as a private folder, or nothing.
engine::Result<void> check_private(const std::filesystem::path& dir) {
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0) return refused(dir, std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) return refused(dir, "it is not a folder");
  if (st.st_uid != ::geteuid()) return refused(dir, "it belongs to another user");
  if ((st.st_mode & 07777) != 0700) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    return refused(dir, std::string("others may use it (mode ") + mode + ")");
  }
  return {};
}

}  // namespace

std::filesystem::path private_tmp_recovery_dir() {
  return "/tmp/tessera-recovery-" + std::to_string(::geteuid());
}

engine::Result<void> open_private_dir(const std::filesystem::path& dir) {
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

}  // namespace desktop
