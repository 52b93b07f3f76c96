// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/files/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

namespace desktop {

DataFolderLock::DataFolderLock(State state, int fd, std::string problem)
    : state_(state), fd_(fd), problem_(std::move(problem)) {}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : state_(other.state_),
      fd_(std::exchange(other.fd_, -1)),
      problem_(std::move(other.problem_)) {}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // releases the lock
}

DataFolderLock DataFolderLock::take(const std::filesystem::path& data_dir) {
  DataFolderLock lock = attempt(data_dir);
  // A folder that cannot be written is said by every save, and two runs cannot write it
  // over each other; one that can be written but not locked (some network file systems) is
  // the case worth a word.
  if (lock.state_ == State::Unavailable && lock.flock_failed_)
    std::fprintf(stderr,
                 "tessera: warning: %s; a second window on this data folder would not be noticed\n",
                 lock.problem_.c_str());
  return lock;
}

DataFolderLock DataFolderLock::attempt(const std::filesystem::path& data_dir) {
  std::error_code ec;
  std::filesystem::create_directories(data_dir, ec);
  if (ec)
    return {State::Unavailable, -1, "cannot create " + data_dir.string() + ": " + ec.message()};
  const std::filesystem::path file = data_dir / kFileName;
  // Not inherited by the programs the run starts, which would hold it past the run's end.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0)
    return {State::Unavailable, -1, "cannot open " + file.string() + ": " + std::strerror(errno)};
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return {State::Taken, -1, {}};
    DataFolderLock unlockable{State::Unavailable, -1,
                              "cannot lock " + file.string() + ": " + std::strerror(error)};
    unlockable.flock_failed_ = true;
    return unlockable;
  }
  return {State::Held, fd, {}};
}

}  // namespace desktop
