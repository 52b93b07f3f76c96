// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/share/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "backends/desktop/files/atomic_file.h"

namespace desktop {
namespace {

// Puts bytes on disk under a name nobody holds yet. write_new_file() fills a temporary file in the
// target folder, syncs and closes it, then renames it to the first free candidate without
// replacing anything. new_file_temp_pid() reads the process id back out of such a temporary name,
// so the two must keep the same pattern. System failures become messages through errno, which has
// to be read before another call can change it.
engine::Error errno_error(const std::string& what, const std::filesystem::path& path) {
  return engine::fail(what + " " + path.string() + ": " + std::strerror(errno));
}

// Refuses the empty string as well, so a name with nothing before or after its dot does not match.
bool all_digits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == s.npos;
}

}  // namespace

std::optional<pid_t> new_file_temp_pid(std::string_view file_name) {
  constexpr std::string_view kStart = ".new.", kEnd = ".tmp";
  if (!file_name.starts_with(kStart) || !file_name.ends_with(kEnd)) return std::nullopt;
  // ".new.4242.0.tmp" becomes "4242.0". In ".new.tmp" the start and end share a dot, so the length
  // wraps round and substr stops at the end of the text: "tmp" is left, has no dot and is refused.
  file_name = file_name.substr(kStart.size(), file_name.size() - kStart.size() - kEnd.size());
  const size_t dot = file_name.find('.');
  if (dot == file_name.npos || !all_digits(file_name.substr(0, dot)) ||
      !all_digits(file_name.substr(dot + 1)))
    return std::nullopt;
  pid_t pid = 0;
  const auto [end, err] = std::from_chars(file_name.data(), file_name.data() + dot, pid);
  // A number too large for pid_t gives an error here, and 0 is refused because it names no single
  // process.
  if (err != std::errc() || end != file_name.data() + dot || pid <= 0) return std::nullopt;
  return pid;
}

engine::Result<std::filesystem::path> write_new_file(
    const std::filesystem::path& folder, const std::function<std::string(int)>& name_for, int tries,
    std::span<const uint8_t> bytes, FileOps& ops) {
  static unsigned counter = 0;
  std::filesystem::path temp;
  int fd = -1;
  // Only a name already taken is worth another try, with the next counter value. Any other error
  // would come back, so the loop stops at once.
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
    // The message is built before close, which may overwrite errno.
    const auto error = errno_error("cannot sync", temp);
    ops.close(fd);
    return abandon(error);
  }
  // The file is closed before it gets its name, so an error that only close reports still prevents
  // the rename.
  if (ops.close(fd) != 0) return abandon(errno_error("cannot close", temp));

  for (int n = 1; n <= tries; ++n) {
    const std::filesystem::path file = folder / name_for(n);
    if (ops.rename_noreplace(temp.c_str(), file.c_str()) != 0) {
      // A taken name, even one created a moment ago, moves on to the next number. The temporary
      // file is untouched and is used again.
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
