#include "backends/desktop/share/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "backends/desktop/files/atomic_file.h"

namespace desktop {
namespace {

engine::Error errno_error(const std::string& what, const std::filesystem::path& path) {
  return engine::fail(what + " " + path.string() + ": " + std::strerror(errno));
}

}  // namespace

engine::Result<std::filesystem::path> write_new_file(
    const std::filesystem::path& folder, const std::function<std::string(int)>& name_for, int tries,
    std::span<const uint8_t> bytes, FileOps& ops) {
  static unsigned counter = 0;
  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
    temp =
        folder / (".new." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp");
    fd = ops.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return errno_error("cannot create", temp);

  auto abandon = [&](engine::Error error) -> engine::Result<std::filesystem::path> {
    ops.unlink(temp.c_str());
    return error;
  };
  if (auto written = write_all_to(fd, bytes, ops, temp); !written) {
    ops.close(fd);
    return abandon(written.error());
  }
  if (ops.fsync(fd) != 0) {
    const auto error = errno_error("cannot sync", temp);
    ops.close(fd);
    return abandon(error);
  }
  if (ops.close(fd) != 0) return abandon(errno_error("cannot close", temp));

  for (int n = 1; n <= tries; ++n) {
    const std::filesystem::path file = folder / name_for(n);
    if (ops.rename_noreplace(temp.c_str(), file.c_str()) != 0) {
      if (errno == EEXIST) continue;
      return abandon(errno_error("cannot name", file));
    }
    // The picture is in place; a folder that cannot be synced only risks it on a power cut.
    if (const int dir = ops.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0); dir >= 0) {
      (void)ops.fsync(dir);
      ops.close(dir);
    }
    return file;
  }
  return abandon(engine::fail("every name for the picture in " + folder.string() +
                              " is taken (tried " + std::to_string(tries) + ")"));
}

}  // namespace desktop
