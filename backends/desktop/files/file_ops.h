// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace desktop {

// The file-system calls that a durable write makes, behind an interface so that tests can make
// any one of them fail. Each returns what the POSIX call of the same name returns and sets
// errno on failure.
class FileOps {
 public:
  virtual ~FileOps() = default;
  virtual int open(const char* path, int flags, mode_t mode) = 0;
  virtual ssize_t write(int fd, const void* data, size_t size) = 0;
  virtual int fsync(int fd) = 0;
  virtual int close(int fd) = 0;
  virtual int rename(const char* from, const char* to) = 0;
  // Moves `from` to `to` unless `to` exists (then -1 with EEXIST), so that nothing is ever
  // replaced, even by a file another program creates meanwhile.
  virtual int rename_noreplace(const char* from, const char* to) = 0;
  virtual int unlink(const char* path) = 0;
};

// The real calls. Stateless; lives for the whole program.
FileOps& posix_file_ops();

}  // namespace desktop
