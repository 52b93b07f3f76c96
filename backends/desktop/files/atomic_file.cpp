// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "backends/desktop/files/file_descriptor.h"

namespace desktop {
namespace {

// errno must still be that of the failed call when this runs.
engine::Error errno_error(const std::string& what, const std::filesystem::path& path) {
  return engine::fail(what + " " + path.string() + ": " + std::strerror(errno));
}

// Unique per process and call; O_EXCL guards against a leftover from a crashed run that had
// the same process id.
std::filesystem::path temp_name(const std::filesystem::path& file, int attempt) {
  static unsigned counter = 0;
  // Appended piece by piece: GCC 12 misreports operator+ on a temporary as overlapping.
  std::string name = ".";
  // atomic_temp_pid() parses this form, so change both together. Process 1234 writing "prefs" for
  // the first time gets ".prefs.tmp.1234.0.0".
  name += file.filename().string();
  name += ".tmp.";
  name += std::to_string(::getpid());
  name += '.';
  name += std::to_string(counter++);
  name += '.';
  name += std::to_string(attempt);
  return file.parent_path() / name;
}

// The rename is an entry in the folder, so it is sure to survive a power cut only once the folder
// itself is synced.
void sync_folder(const std::filesystem::path& folder, FileOps& ops) {
  FileDescriptor fd(ops.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0), ops);
  const bool ok = fd && ops.fsync(fd.get()) == 0;
  // Kept now because closing the descriptor may change errno before the message is printed.
  const int saved = errno;
  fd.reset();
  if (!ok)
    std::fprintf(stderr, "tessera: warning: cannot sync folder %s: %s\n", folder.c_str(),
                 std::strerror(saved));
}

bool all_digits(std::string_view s) {
  // Empty text is refused, which is how dotted_numbers() rejects "1..2" and a trailing dot.
  return !s.empty() && s.find_first_not_of("0123456789") == s.npos;
}

// "1", "1.2.3": numbers joined by single dots.
bool dotted_numbers(std::string_view s) {
  for (;;) {
    const size_t dot = s.find('.');
    if (!all_digits(s.substr(0, dot))) return false;
    if (dot == s.npos) return true;
    s.remove_prefix(dot + 1);
  }
}

}  // namespace

std::optional<pid_t> atomic_temp_pid(std::string_view file_name) {
  constexpr std::string_view kMark = ".tmp.";
  // The last mark counts, so a file whose own name contains ".tmp." is still read correctly.
  const size_t mark = file_name.rfind(kMark);
  // A leading dot and a name of at least one character before the mark.
  if (!file_name.starts_with('.') || mark == file_name.npos || mark < 2) return std::nullopt;
  // For ".prefs.tmp.1234.0.1" this leaves "1234.0.1": the process id up to the first dot, then the
  // numbers.
  const std::string_view rest = file_name.substr(mark + kMark.size());
  const size_t dot = rest.find('.');
  if (dot == rest.npos || !all_digits(rest.substr(0, dot)) || !dotted_numbers(rest.substr(dot + 1)))
    return std::nullopt;
  pid_t pid = 0;
  const auto [end, err] = std::from_chars(rest.data(), rest.data() + dot, pid);
  // The digits were checked above, so this catches an id too large for pid_t, and zero.
  if (err != std::errc() || end != rest.data() + dot || pid <= 0) return std::nullopt;
  return pid;
}

std::optional<int64_t> modified_ns(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  // Widened before multiplying, so the product is computed in 64 bits.
  return int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
}

engine::Result<void> write_all_to(int fd, std::span<const uint8_t> bytes, FileOps& ops,
                                  const std::filesystem::path& temp) {
  while (!bytes.empty()) {
    ssize_t n = ops.write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so one is supplied to keep the message from naming a
      // stale reason.
      if (n == 0) errno = EIO;
      return errno_error("cannot write", temp);
    }
    bytes = bytes.subspan(static_cast<size_t>(n));
  }
  return {};
}

std::optional<std::vector<uint8_t>> read_file(const std::filesystem::path& file) {
  std::error_code ec;
  // Checked before opening, since opening a FIFO could block.
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxReadBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  // A file that shrank after its size was taken is refused, not returned with a tail of zeros. An
  // empty file passes and gives an empty vector, not nullopt.
  if (in.gcount() != static_cast<std::streamsize>(size)) return std::nullopt;
  return bytes;
}

engine::Result<void> write_file_atomically(const std::filesystem::path& file,
                                           std::span<const uint8_t> bytes, FileOps& ops) {
  std::filesystem::path temp;
  FileDescriptor fd(-1, ops);
  for (int attempt = 0; !fd && attempt < 8; ++attempt) {
    temp = temp_name(file, attempt);
    fd = FileDescriptor(ops.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666), ops);
    // Only a name already in use is worth another try; other errors end the loop at once.
    if (!fd && errno != EEXIST) break;
  }
  if (!fd) return errno_error("cannot create", temp);

  // The temporary file goes unless it is renamed into place; closed first if still open.
  auto abandon = [&](engine::Error error) -> engine::Result<void> {
    // The error was built before this cleanup runs, so closing and unlinking cannot change its
    // message.
    fd.reset();
    ops.unlink(temp.c_str());
    return error;
  };
  if (auto written = write_all_to(fd.get(), bytes, ops, temp); !written)
    return abandon(written.error());
  // The data must be on disk before the rename; otherwise a crash could leave the final name on an
  // incomplete file.
  if (ops.fsync(fd.get()) != 0) return abandon(errno_error("cannot sync", temp));
  // Closing can report a write error that was delayed until then, so it is checked while the old
  // file is still in place.
  if (fd.close() != 0) return abandon(errno_error("cannot close", temp));
  if (ops.rename(temp.c_str(), file.c_str()) != 0)
    return abandon(errno_error("cannot replace", file));

  // A bare file name has an empty parent path, which stands for the current folder.
  sync_folder(file.parent_path().empty() ? "." : file.parent_path(), ops);
  return {};
}

}  // namespace desktop
