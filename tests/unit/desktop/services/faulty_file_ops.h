#pragma once

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "backends/desktop/file_ops.h"

// Real file operations, except that call number `fail_at` (counting from 1) fails with `error`
// and does nothing (a failed close still releases the descriptor, as on Linux). Writes can be
// cut short to `max_write` bytes, as a nearly full disk or a signal may do.
class FaultyFileOps final : public desktop::FileOps {
 public:
  int fail_at = 0;
  int error = EIO;
  size_t max_write = SIZE_MAX;

  int calls = 0;
  bool failed = false;
  std::vector<std::string> log;  // the name of every call, in order

  int open(const char* path, int flags, mode_t mode) override {
    return inject("open") ? -1 : real().open(path, flags, mode);
  }
  ssize_t write(int fd, const void* data, size_t size) override {
    return inject("write") ? -1 : real().write(fd, data, std::min(size, max_write));
  }
  int fsync(int fd) override { return inject("fsync") ? -1 : real().fsync(fd); }
  int close(int fd) override {
    if (!inject("close")) return real().close(fd);
    real().close(fd);
    errno = error;
    return -1;
  }
  int rename(const char* from, const char* to) override {
    return inject("rename") ? -1 : real().rename(from, to);
  }
  int unlink(const char* path) override { return inject("unlink") ? -1 : real().unlink(path); }

  // Whether the failing call came after the rename that put the new file in place.
  bool failed_after_rename() const {
    for (int i = 0; i + 1 < fail_at && i < int(log.size()); ++i)
      if (log[i] == "rename") return true;
    return false;
  }

 private:
  static desktop::FileOps& real() { return desktop::posix_file_ops(); }
  bool inject(const char* name) {
    log.emplace_back(name);
    if (++calls != fail_at) return false;
    failed = true;
    errno = error;
    return true;
  }
};
