// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/recovery/recovery_files.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "backends/desktop/files/atomic_file.h"
#include "backends/desktop/files/temp_sweep.h"
#include "backends/desktop/recovery/recovery_folders.h"

namespace desktop {
namespace {

constexpr std::string_view kOwnerSuffix = ".for";
// Another data folder's item moved out of the way of this one's.
constexpr std::string_view kDisplaced = ".displaced";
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

// The kinds of file a folder of kept work holds besides the items: their notes, the items and
// notes set aside, and the temporary files of writes under way.
bool is_item_name(std::string_view file) {
  if (!RecoveryFiles::valid_name(file) || file.ends_with(kOwnerSuffix)) return false;
  for (std::string_view mark :
       {engine::RecoveryStore::kUnreadable, engine::RecoveryStore::kOlder, kDisplaced})
    if (file.find(mark) != file.npos) return false;
  return true;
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

// Renames `file` to `file` + suffix, or + suffix + ".2", ".3", ...: never onto anything there.
engine::Result<std::string> move_aside(const std::filesystem::path& file, std::string_view suffix) {
  for (int n = 1; n <= kMostSetAside; ++n) {
    auto candidate = file;
    candidate += std::string(suffix) + (n == 1 ? "" : "." + std::to_string(n));
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0)
      return candidate.string();
    if (errno != EEXIST)
      return engine::fail("cannot set " + file.string() + " aside: " + std::strerror(errno));
  }
  return engine::fail("too many set-aside copies of " + file.string());
}

}  // namespace

RecoveryFiles::RecoveryFiles(std::filesystem::path data_dir, std::filesystem::path state_dir,
                             std::filesystem::path private_dir,
                             const std::filesystem::path& default_data_dir)
    : owner_(normal_form(data_dir)),
      owns_unnoted_(!default_data_dir.empty() && owner_ == normal_form(default_data_dir)),
      state_dir_(std::move(state_dir)),
      private_dir_(std::move(private_dir)) {}

RecoveryFiles::Note RecoveryFiles::note_of(const std::filesystem::path& folder,
                                           std::string_view name) const {
  const std::filesystem::path note = owner_file(folder, name);
  std::error_code ec;
  const auto type = std::filesystem::symlink_status(note, ec).type();
  if (type == std::filesystem::file_type::not_found) return Note::Missing;
  // A note is one absolute path and a newline, written whole by an atomic write.
  constexpr uintmax_t kLongestNote = 4096;
  const auto bytes = type == std::filesystem::file_type::regular &&
                             std::filesystem::file_size(note, ec) <= kLongestNote && !ec
                         ? read_file(note)
                         : std::nullopt;
  if (!bytes) return Note::Corrupt;
  const std::string text(bytes->begin(), bytes->end());
  if (text.size() < 2 || text.front() != '/' || text.find('\n') != text.size() - 1 ||
      text.find('\0') != text.npos)
    return Note::Corrupt;
  return text == owner_ + "\n" ? Note::Ours : Note::Others;
}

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
  for (auto& fresh : fresh_private_dirs(private_dir_)) folders.push_back(std::move(fresh));
  return folders;
}

bool RecoveryFiles::holds(const std::filesystem::path& folder, std::string_view name) const {
  if (!present(folder / name)) return false;
  const Note note = note_of(folder, name);
  // A layer without a (readable) note was kept by a run that could not say whose it is: the
  // default data folder takes it, so that it is offered somewhere.
  return note == Note::Ours || (owns_unnoted_ && (note == Note::Missing || note == Note::Corrupt));
}

void RecoveryFiles::tidy() {
  for (const auto& folder : readable_folders()) {
    for (const auto& stray : remove_stray_temp_files(folder))
      std::fprintf(stderr, "tessera: removed %s, left by an interrupted keep\n", stray.c_str());
    std::error_code ec;
    std::vector<std::string> notes;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
      const std::string file = it->path().filename().string();
      if (file.size() > kOwnerSuffix.size() && file.ends_with(kOwnerSuffix))
        notes.push_back(file.substr(0, file.size() - kOwnerSuffix.size()));
    }
    for (const std::string& name : notes) {
      const Note note = note_of(folder, name);
      const std::filesystem::path file = owner_file(folder, name);
      if (note == Note::Corrupt) {
        // Its layer is then offered to the default data folder (holds()).
        auto moved = move_aside(file, kUnreadable);
        std::fprintf(stderr, "tessera: the note %s of a kept painting cannot be read; %s%s\n",
                     file.c_str(), moved ? "it was set aside as " : "",
                     moved ? moved->c_str() : moved.error().message.c_str());
      } else if (note == Note::Ours && !present(folder / name)) {
        // Written first, then the run ended before its layer: nothing was kept.
        std::filesystem::remove(file, ec);
      }
    }
  }
}

engine::Result<std::string> RecoveryFiles::keep(std::string_view name,
                                                std::span<const uint8_t> bytes) {
  if (!valid_name(name))
    return engine::fail("cannot keep work under the name " + std::string(name));
  std::string why;
  // The state folder; the private folder in /tmp; when someone else holds that, one made fresh
  // beside it earlier, or else now.
  std::vector<std::filesystem::path> places = {state_dir_, private_dir_};
  for (auto& fresh : fresh_private_dirs(private_dir_)) places.push_back(std::move(fresh));
  places.emplace_back();  // made when it is reached
  for (auto& folder : places) {
    if (!why.empty()) why += "; ";
    engine::Result<void> ready;
    if (&folder == &places.front()) {
      std::error_code ec;
      std::filesystem::create_directories(folder, ec);
      if (ec) ready = engine::fail("cannot create folder " + folder.string() + ": " + ec.message());
    } else if (folder.empty()) {
      auto made = make_fresh_private_dir(private_dir_);
      if (made)
        folder = *made;
      else
        ready = made.error();
    } else {
      ready = open_private_dir(folder);
    }
    if (!ready) {
      why += ready.error().message;
      continue;
    }
    // Another data folder's item of the same name (or one nobody owns) is moved out of the
    // way, not written over and not claimed by this folder's note.
    if (present(folder / name) && !holds(folder, name)) {
      auto moved = move_aside(folder / name, kDisplaced);
      if (!moved) {
        why += moved.error().message;
        continue;
      }
      std::fprintf(stderr, "tessera: a kept painting of another data folder was moved to %s\n",
                   moved->c_str());
      std::error_code ec;
      std::filesystem::remove(owner_file(folder, name), ec);
    }
    // The note that says whose the bytes are first, then the bytes: a whole layer always has
    // its note, and a note without a layer is nothing kept (tidy() removes it).
    if (auto marked = write_file_atomically(owner_file(folder, name), bytes_of(owner_ + "\n"));
        !marked) {
      why += marked.error().message;
      continue;
    }
    if (auto written = write_file_atomically(folder / name, bytes); !written) {
      why += written.error().message;
      continue;
    }
    // One copy of an item at a time, so that reading it back is never ambiguous.
    for (const auto& other : readable_folders())
      if (other != folder && holds(other, name)) {
        std::error_code ec;
        std::filesystem::remove(owner_file(other, name), ec);
        std::filesystem::remove(other / name, ec);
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
      if (is_item_name(file) && holds(folder, file)) found.push_back(file);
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
    auto aside = move_aside(folder / name, suffix);
    if (!aside) return aside.error();
    std::error_code ec;
    std::filesystem::remove(owner_file(folder, name), ec);
    if (ec) return engine::fail("cannot delete " + owner_file(folder, name).string());
    return aside;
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
