// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <utility>

#include "backends/desktop/files/file_ops.h"

namespace desktop {

// An open file descriptor, closed through its FileOps when it goes. close() closes it sooner
// and says whether that worked, which matters for a file just written.
class FileDescriptor {
 public:
  FileDescriptor(int fd, FileOps& ops) : fd_(fd), ops_(&ops) {}
  FileDescriptor(FileDescriptor&& other) noexcept
      : fd_(std::exchange(other.fd_, -1)), ops_(other.ops_) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
      ops_ = other.ops_;
    }
    return *this;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { reset(); }

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

  // Closes now; the descriptor is gone whatever the answer (Linux frees it even when close
  // fails). Returns what close returned, with errno set on failure.
  int close() { return fd_ < 0 ? 0 : ops_->close(std::exchange(fd_, -1)); }
  // Closes now, when an error is already on its way and this close's own cannot add to it.
  void reset() {
    if (fd_ >= 0) ops_->close(std::exchange(fd_, -1));
  }

 private:
  int fd_ = -1;
  FileOps* ops_;
};

}  // namespace desktop
