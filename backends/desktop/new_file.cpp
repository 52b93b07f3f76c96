#include "backends/desktop/new_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "backends/desktop/atomic_file.h"

namespace desktop {
namespace {

engine::Error errno_error(const std::string& what, const std::filesystem::path& path) {
  return engine::fail(what + " " + path.string() + ": " + std::strerror(errno));
}

// Gives `temp` the name `file` unless that name is taken: true when it did, false when the
// name was taken (errno EEXIST). Where the file system cannot rename without replacing, a
// hard link does the same; the caller then still removes the temporary name.
engine::Result<bool> claim(const std::filesystem::path& temp, const std::filesystem::path& file) {
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS) return errno_error("cannot name", file);
  if (::link(temp.c_str(), file.c_str()) == 0) return true;
  if (errno == EEXIST) return false;
  return errno_error("cannot name", file);
}

}  // namespace

engine::Result<std::filesystem::path> write_new_file(
    const std::filesystem::path& folder, const std::function<std::string(int)>& name_for, int tries,
    std::span<const uint8_t> bytes) {
  static unsigned counter = 0;
  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
    temp =
        folder / (".new." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp");
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return errno_error("cannot create", temp);

  auto abandon = [&](engine::Error error) -> engine::Result<std::filesystem::path> {
    ::unlink(temp.c_str());
    return error;
  };
  if (auto written = write_all_to(fd, bytes, posix_file_ops(), temp); !written) {
    ::close(fd);
    return abandon(written.error());
  }
  if (::fsync(fd) != 0) {
    const auto error = errno_error("cannot sync", temp);
    ::close(fd);
    return abandon(error);
  }
  if (::close(fd) != 0) return abandon(errno_error("cannot close", temp));

  for (int n = 1; n <= tries; ++n) {
    const std::filesystem::path file = folder / name_for(n);
    auto claimed = claim(temp, file);
    if (!claimed) return abandon(claimed.error());
    if (!claimed.value()) continue;
    ::unlink(temp.c_str());  // left only where a hard link named the file
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
      (void)::fsync(dir);
      ::close(dir);
    }
    return file;
  }
  return abandon(engine::fail("every name for the picture in " + folder.string() +
                              " is taken (tried " + std::to_string(tries) + ")"));
}

}  // namespace desktop
