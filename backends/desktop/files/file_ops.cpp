// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/files/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace desktop {
namespace {

class PosixFileOps final : public FileOps {
 public:
  int open(const char* path, int flags, mode_t mode) override { return ::open(path, flags, mode); }
  ssize_t write(int fd, const void* data, size_t size) override { return ::write(fd, data, size); }
  int fsync(int fd) override { return ::fsync(fd); }
  int close(int fd) override { return ::close(fd); }
  int rename(const char* from, const char* to) override { return std::rename(from, to); }
  int unlink(const char* path) override { return ::unlink(path); }
  int rename_noreplace(const char* from, const char* to) override {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system that cannot rename without replacing: a hard link names the file only
    // where the name is free, and the old name then goes. Folders cannot be linked, so for
    // them the name is looked at first.
    struct stat info {};
    if (::lstat(from, &info) == 0 && S_ISDIR(info.st_mode)) {
      if (::lstat(to, &info) == 0) {
        errno = EEXIST;
        return -1;
      }
      return ::rename(from, to);
    }
    if (::link(from, to) != 0) return -1;
    ::unlink(from);
    return 0;
  }
};

}  // namespace

FileOps& posix_file_ops() {
  static PosixFileOps ops;
  return ops;
}

}  // namespace desktop
