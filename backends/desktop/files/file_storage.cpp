// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/files/file_storage.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "backends/desktop/files/atomic_file.h"

namespace desktop {
namespace {

// Reads, writes, moves and lists files that callers name by text paths. Paths go through
// resolve(), which puts relative ones under the data folder and keeps absolute ones. Writing makes
// the parent folders first and then hands the bytes to write_file_atomically(). Failures of
// write_all(), remove() and create_dirs() pass through reported(), which prints them and still
// returns them, while set_aside() only returns its own. Reading and listing have no error to
// return, so a failure there shows as empty or shorter data.
engine::Error fs_error(const char* what, const std::filesystem::path& path,
                       const std::error_code& ec) {
  return engine::fail(std::string(what) + " " + path.string() + ": " + ec.message());
}

// The app does not check these results, so failures are reported here as well.
engine::Result<void> reported(engine::Result<void> result) {
  if (!result) std::fprintf(stderr, "tessera: %s\n", result.error().message.c_str());
  return result;
}

}  // namespace

FileStorage::FileStorage(std::filesystem::path data_dir, FileOps& ops)
    : data_dir_(std::move(data_dir)), ops_(&ops) {}

std::filesystem::path FileStorage::resolve(std::string_view path) const {
  std::filesystem::path p(path);
  return p.is_absolute() ? p : data_dir_ / p;
}

bool FileStorage::exists(std::string_view path) const {
  std::error_code ec;
  // With `ec` given, a path that cannot be examined answers false instead of throwing.
  return std::filesystem::exists(resolve(path), ec);
}

std::optional<int64_t> FileStorage::modified_at(std::string_view path) const {
  return modified_ns(resolve(path));
}

std::vector<uint8_t> FileStorage::read_all(std::string_view path) const {
  return read_file(resolve(path)).value_or(std::vector<uint8_t>{});
}

engine::Result<void> FileStorage::write_all(std::string_view path, std::span<const uint8_t> bytes) {
  const std::filesystem::path file = resolve(path);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // A folder that is already there sets no error, so this is reached only when the folder could
  // not be made or looked at.
  if (ec) return reported(fs_error("cannot create folder", file.parent_path(), ec));
  return reported(write_file_atomically(file, bytes, *ops_));
}

engine::Result<void> FileStorage::remove(std::string_view path) {
  const std::filesystem::path file = resolve(path);
  std::error_code ec;
  std::filesystem::remove(file, ec);
  // A file that was already missing sets no error either, so removing it twice succeeds.
  if (ec) return reported(fs_error("cannot delete", file, ec));
  return {};
}

engine::Result<void> FileStorage::create_dirs(std::string_view path) {
  const std::filesystem::path folder = resolve(path);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return reported(fs_error("cannot create folder", folder, ec));
  return {};
}

engine::Result<std::string> FileStorage::set_aside(std::string_view path, std::string_view suffix) {
  // Enough numbers for any folder a person keeps; past them something is wrong.
  constexpr int kMaxNumber = 1000;
  const std::filesystem::path file = resolve(path);
  for (int number = 1; number <= kMaxNumber; ++number) {
    std::string ending(suffix);
    // With the suffix ".bad", "a.txt" is tried as "a.txt.bad", then "a.txt.bad.2", and so on.
    if (number > 1) ending += "." + std::to_string(number);
    std::filesystem::path target = file;
    target += ending;
    if (ops_->rename_noreplace(file.c_str(), target.c_str()) == 0) {
      // The new name is on disk once the folder is; a folder that cannot be synced only risks
      // the rename on a power cut.
      const int fd = ops_->open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
      if (fd >= 0) {
        (void)ops_->fsync(fd);
        ops_->close(fd);
      }
      // Built from the caller's path, not the resolved one, so a relative path stays relative and
      // can be passed back to the other methods.
      return std::string(path) + ending;
    }
    // Both errors mean that the name is taken: a plain rename of a folder onto one that holds
    // files may answer ENOTEMPTY.
    if (errno != EEXIST && errno != ENOTEMPTY)
      return engine::fail("cannot move " + file.string() + " aside: " + std::strerror(errno));
  }
  return engine::fail("cannot move " + file.string() + " aside: every name up to " +
                      std::string(suffix) + "." + std::to_string(kMaxNumber) + " is taken");
}

std::vector<std::string> FileStorage::list(std::string_view folder,
                                           std::string_view pattern) const {
  std::vector<std::string> names;
  const std::string glob(pattern);
  std::error_code ec;
  // A folder that cannot be opened sets `ec` and gives an empty list; an error on the way ends the
  // loop and keeps the names found so far.
  for (std::filesystem::directory_iterator it(resolve(folder), ec), end; !ec && it != end;
       it.increment(ec)) {
    // Kept apart from `ec`, so that one entry whose type cannot be read is passed over without
    // ending the loop.
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    std::string name = it->path().filename().string();
    // FNM_PERIOD makes a leading dot match only a dot in the pattern, so "*" leaves out hidden
    // files.
    if (::fnmatch(glob.c_str(), name.c_str(), FNM_PERIOD) == 0) names.push_back(std::move(name));
  }
  // The file system gives entries in no fixed order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace desktop
