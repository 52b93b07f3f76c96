// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "backends/desktop/files/file_ops.h"

// Real file operations, except that one call fails with `error` and does nothing (a failed
// close still releases the descriptor, as on Linux): call number `fail_at` (counting from 1),
// or the first call of the step `fail_step` ("open", "write", ...) on a path that `fail_on`
// accepts (calls on a descriptor go by the path it was opened with). Writes can be cut short
// to `max_write` bytes, as a nearly full disk or a signal may do.
class FaultyFileOps final : public desktop::FileOps {
 public:
  int fail_at = 0;
  std::string fail_step;
  std::function<bool(std::string_view path)> fail_on;
  int error = EIO;
  size_t max_write = SIZE_MAX;

  int calls = 0;
  bool failed = false;
  std::vector<std::string> log;  // the name of every call, in order

  int open(const char* path, int flags, mode_t mode) override {
    if (inject("open", path)) return -1;
    const int fd = real().open(path, flags, mode);
    if (fd >= 0) paths_[fd] = path;
    return fd;
  }
  ssize_t write(int fd, const void* data, size_t size) override {
    return inject("write", path_of(fd)) ? -1 : real().write(fd, data, std::min(size, max_write));
  }
  int fsync(int fd) override { return inject("fsync", path_of(fd)) ? -1 : real().fsync(fd); }
  int close(int fd) override {
    const bool fail = inject("close", path_of(fd));
    paths_.erase(fd);
    const int closed = real().close(fd);
    if (!fail) return closed;
    errno = error;
    return -1;
  }
  int rename(const char* from, const char* to) override {
    return inject("rename", from) ? -1 : real().rename(from, to);
  }
  int rename_noreplace(const char* from, const char* to) override {
    return inject("rename", from) ? -1 : real().rename_noreplace(from, to);
  }
  int unlink(const char* path) override {
    return inject("unlink", path) ? -1 : real().unlink(path);
  }

  // Whether the failing call came after the rename that put the new file in place.
  bool failed_after_rename() const {
    for (int i = 0; i + 1 < fail_at && i < int(log.size()); ++i)
      if (log[i] == "rename") return true;
    return false;
  }

 private:
  static desktop::FileOps& real() { return desktop::posix_file_ops(); }
  std::string path_of(int fd) const {
    const auto it = paths_.find(fd);
    return it == paths_.end() ? std::string() : it->second;
  }
  bool inject(const char* name, std::string_view path) {
    log.emplace_back(name);
    ++calls;
    const bool hit = fail_step.empty()
                         ? calls == fail_at
                         : !failed && fail_step == name && (!fail_on || fail_on(path));
    if (!hit) return false;
    failed = true;
    errno = error;
    return true;
  }
  std::map<int, std::string> paths_;
};
