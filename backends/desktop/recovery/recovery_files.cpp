#include "backends/desktop/recovery/recovery_files.h"

#include <algorithm>
#include <system_error>

#include "backends/desktop/files/atomic_file.h"
#include "backends/desktop/recovery/recovery_folders.h"

namespace desktop {
namespace {

constexpr std::string_view kOwnerSuffix = ".for";
// More set-aside copies of one item than anyone will ever have; the search stops there.
constexpr int kMostSetAside = 10000;

std::filesystem::path owner_file(const std::filesystem::path& folder, std::string_view name) {
  return folder / (std::string(name) + std::string(kOwnerSuffix));
}

std::span<const uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

bool present(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

std::string normal_form(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
  if (ec) absolute = dir;
  const auto canonical = std::filesystem::weakly_canonical(absolute, ec);
  std::string text = (ec ? absolute : canonical).lexically_normal().string();
  if (text.size() > 1 && text.back() == '/') text.pop_back();  // "data/" is "data"
  return text;
}

}  // namespace

RecoveryFiles::RecoveryFiles(std::filesystem::path data_dir, std::filesystem::path state_dir,
                             std::filesystem::path private_dir)
    : owner_(normal_form(data_dir)),
      state_dir_(std::move(state_dir)),
      private_dir_(std::move(private_dir)) {}

bool RecoveryFiles::valid_name(std::string_view name) {
  if (name.empty() || name.size() > 100 || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
  });
}

std::vector<std::filesystem::path> RecoveryFiles::readable_folders() const {
  std::vector<std::filesystem::path> folders;
  std::error_code ec;
  if (std::filesystem::is_directory(state_dir_, ec)) folders.push_back(state_dir_);
  if (is_private_dir(private_dir_)) folders.push_back(private_dir_);
  return folders;
}

bool RecoveryFiles::holds(const std::filesystem::path& folder, std::string_view name) const {
  const auto owner = read_file(owner_file(folder, name));
  if (!owner || std::string(owner->begin(), owner->end()) != owner_ + "\n") return false;
  return present(folder / name);
}

engine::Result<std::string> RecoveryFiles::keep(std::string_view name,
                                                std::span<const uint8_t> bytes) {
  if (!valid_name(name))
    return engine::fail("cannot keep work under the name " + std::string(name));
  std::string why;
  const struct {
    const std::filesystem::path& folder;
    bool shared_parent;  // in a folder that others can write, such as /tmp
  } places[] = {{state_dir_, false}, {private_dir_, true}};
  for (const auto& place : places) {
    const auto& folder = place.folder;
    if (!why.empty()) why += "; ";
    engine::Result<void> ready;
    if (place.shared_parent) {
      ready = open_private_dir(folder);
    } else {
      std::error_code ec;
      std::filesystem::create_directories(folder, ec);
      if (ec) ready = engine::fail("cannot create folder " + folder.string() + ": " + ec.message());
    }
    if (!ready) {
      why += ready.error().message;
      continue;
    }
    // The bytes first, then the file that says whose they are: an item is offered only once
    // both are there.
    if (auto written = write_file_atomically(folder / name, bytes); !written) {
      why += written.error().message;
      continue;
    }
    if (auto marked = write_file_atomically(owner_file(folder, name), bytes_of(owner_ + "\n"));
        !marked) {
      // An older mark might now stand for bytes it does not describe.
      std::error_code ec;
      std::filesystem::remove(owner_file(folder, name), ec);
      why += marked.error().message;
      continue;
    }
    // One copy of an item at a time, so that reading it back is never ambiguous.
    for (const auto& other : places)
      if (&other.folder != &folder && holds(other.folder, name)) {
        std::error_code ec;
        std::filesystem::remove(owner_file(other.folder, name), ec);
        std::filesystem::remove(other.folder / name, ec);
      }
    return folder.string();
  }
  return engine::fail(why);
}

std::vector<std::string> RecoveryFiles::names() const {
  std::vector<std::string> found;
  for (const auto& folder : readable_folders()) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
      const std::string file = it->path().filename().string();
      if (file.size() <= kOwnerSuffix.size() || !file.ends_with(kOwnerSuffix)) continue;
      const std::string name = file.substr(0, file.size() - kOwnerSuffix.size());
      if (valid_name(name) && holds(folder, name)) found.push_back(name);
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

std::optional<std::vector<uint8_t>> RecoveryFiles::read(std::string_view name) {
  if (!valid_name(name)) return std::nullopt;
  for (const auto& folder : readable_folders()) {
    if (!holds(folder, name)) continue;
    auto bytes = read_file(folder / name);
    if (bytes && !bytes->empty()) return bytes;
    (void)set_aside(
        name, kUnreadable);  // a failure leaves it where it is, still unreadable, still harmless
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<int64_t> RecoveryFiles::kept_at(std::string_view name) const {
  if (!valid_name(name)) return std::nullopt;
  for (const auto& folder : readable_folders())
    if (holds(folder, name)) return modified_ns(folder / name);
  return std::nullopt;
}

engine::Result<std::string> RecoveryFiles::set_aside(std::string_view name,
                                                     std::string_view suffix) {
  if (!valid_name(name)) return engine::fail("no kept work named " + std::string(name));
  for (const auto& folder : readable_folders()) {
    if (!holds(folder, name)) continue;
    const std::filesystem::path item = folder / name;
    std::filesystem::path aside;
    for (int n = 1; n <= kMostSetAside && aside.empty(); ++n) {
      auto candidate = item;
      candidate += std::string(suffix) + (n == 1 ? "" : "." + std::to_string(n));
      if (!present(candidate)) aside = candidate;
    }
    if (aside.empty()) return engine::fail("too many set-aside copies of " + item.string());
    std::error_code ec;
    std::filesystem::rename(item, aside, ec);
    if (ec) return engine::fail("cannot set " + item.string() + " aside: " + ec.message());
    std::filesystem::remove(owner_file(folder, name), ec);
    if (ec) return engine::fail("cannot delete " + owner_file(folder, name).string());
    return aside.string();
  }
  return engine::fail("no kept work named " + std::string(name));
}

engine::Result<void> RecoveryFiles::remove(std::string_view name) {
  if (!valid_name(name)) return {};
  for (const auto& folder : readable_folders()) {
    if (!holds(folder, name)) continue;
    std::error_code ec;
    // The mark first: without it what is left is never offered again.
    std::filesystem::remove(owner_file(folder, name), ec);
    if (ec)
      return engine::fail("cannot delete " + owner_file(folder, name).string() + ": " +
                          ec.message());
    std::filesystem::remove(folder / name, ec);
    if (ec) return engine::fail("cannot delete " + (folder / name).string() + ": " + ec.message());
  }
  return {};
}

}  // namespace desktop
