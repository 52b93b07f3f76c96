/*
 * Reads, writes, lists and deletes files for the app, placing relative paths under the data folder
 * and taking absolute ones as they are. Failed changes are both returned and printed, while failed
 * reads and lookups give an empty or false answer.
 */
#include "backends/desktop/file_storage.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>

#include "backends/desktop/atomic_file.h"

namespace desktop {
namespace {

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
  return std::filesystem::exists(resolve(path), ec);
}

std::vector<uint8_t> FileStorage::read_all(std::string_view path) const {
  // A missing or unreadable file looks the same as an empty one here.
  return read_file(resolve(path)).value_or(std::vector<uint8_t>{});
}

engine::Result<void> FileStorage::write_all(std::string_view path, std::span<const uint8_t> bytes) {
  const std::filesystem::path file = resolve(path);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return reported(fs_error("cannot create folder", file.parent_path(), ec));
  return reported(write_file_atomically(file, bytes, *ops_));
}

engine::Result<void> FileStorage::remove(std::string_view path) {
  const std::filesystem::path file = resolve(path);
  std::error_code ec;
  // A file that is already gone sets no error, so removing it again succeeds.
  std::filesystem::remove(file, ec);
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

std::vector<std::string> FileStorage::list(std::string_view folder,
                                           std::string_view pattern) const {
  std::vector<std::string> names;
  // fnmatch() needs a terminated string, which a string_view does not promise.
  const std::string glob(pattern);
  std::error_code ec;
  // A folder that cannot be opened gives an empty list; an error on the way ends the loop and
  // keeps the names found so far.
  for (std::filesystem::directory_iterator it(resolve(folder), ec), end; !ec && it != end;
       it.increment(ec)) {
    // Separate from ec, so that one entry whose type cannot be read is skipped without ending the
    // loop.
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    std::string name = it->path().filename().string();
    // FNM_PERIOD makes a leading dot match only a literal dot: "*" leaves out ".hidden", while
    // ".*" finds it.
    if (::fnmatch(glob.c_str(), name.c_str(), FNM_PERIOD) == 0) names.push_back(std::move(name));
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace desktop
