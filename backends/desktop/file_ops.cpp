/*
 * Forwards each file operation unchanged to the matching system or C library call, so results and
 * errno are those of the call itself.
 */
#include "backends/desktop/file_ops.h"

#include <fcntl.h>
#include <unistd.h>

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
};

}  // namespace

// One stateless object, built on the first call, serves every caller.
FileOps& posix_file_ops() {
  static PosixFileOps ops;
  return ops;
}

}  // namespace desktop
