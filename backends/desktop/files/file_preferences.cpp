// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/files/file_preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>

#include "backends/desktop/files/atomic_file.h"

namespace desktop {
namespace {

// Loads integer settings from a text file and writes the whole file anew when they change. The
// constructor runs load(), which hands the lines after the header to parse(), moves an unusable
// file aside, or marks it as left alone. set_int() and delete_key() change the map first and then
// call save(), so memory holds the change even when the write fails. save() refuses once
// left_alone_ is set, and puts the write off while a Batch is held.
constexpr std::string_view kHeader = "tessera-preferences 1";

// Keys are written as `key=value` lines, so they cannot hold '=' or line breaks.
bool valid_key(std::string_view key) {
  // The length 4 makes the null byte part of the set; without it the literal would end there and a
  // key could hold one.
  return !key.empty() && key.find_first_of(std::string_view("=\n\r\0", 4)) == key.npos;
}

// The next line as it is in the file, without its '\n'.
std::string_view next_line(std::string_view& text) {
  const size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  // A last line without '\n' takes all that is left, so non-empty text shrinks at each call and
  // the loop in parse() ends. From "a=1\nb=2" the first call returns "a=1" and leaves "b=2".
  text.remove_prefix(end == text.npos ? text.size() : end + 1);
  return line;
}

std::string_view without_cr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Reads at most `limit` + 1 bytes, so that a file that grew past the limit is seen to.
bool read_up_to(int fd, size_t limit, std::string& text) {
  char buffer[16384];
  while (text.size() <= limit) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

FilePreferences::FilePreferences(std::filesystem::path file, FileOps& ops)
    : file_(std::move(file)), ops_(&ops) {
  load();
}

void FilePreferences::load() {
  struct stat st;
  if (::stat(file_.c_str(), &st) != 0) {
    // Only a missing file is a fresh start. After any other error a file may well be there, so
    // saves must not replace it.
    if (errno != ENOENT) leave_alone(std::strerror(errno));
    return;
  }
  if (!S_ISREG(st.st_mode)) return set_aside("it is not a file");
  if (static_cast<uintmax_t>(st.st_size) > kMaxPreferencesBytes)
    return set_aside("it is too large");

  // The path may have changed since stat(): O_NONBLOCK keeps the open from waiting for a writer if
  // it is now a FIFO.
  const int fd = ops_->open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
  if (fd < 0) return leave_alone(std::strerror(errno));
  std::string text;
  const bool read = read_up_to(fd, kMaxPreferencesBytes, text);
  // Kept before close(), which may change errno.
  const int read_error = errno;
  ops_->close(fd);
  if (!read) return leave_alone(std::strerror(read_error));
  if (text.size() > kMaxPreferencesBytes) return set_aside("it is too large");

  std::string_view rest = text;
  if (without_cr(next_line(rest)) != kHeader) return set_aside("it is not a preferences file");
  parse(rest);
}

void FilePreferences::parse(std::string_view text) {
  while (!text.empty()) {
    const std::string_view raw = next_line(text), line = without_cr(raw);
    const size_t eq = line.find('=');
    const std::string_view key = line.substr(0, eq);
    const std::string_view digits = eq == line.npos ? std::string_view{} : line.substr(eq + 1);
    int32_t value = 0;
    // The number must fill the rest of the line: "n=3x" stops before the x and "n=2147483648" is
    // out of range, so both lines are skipped. A minus sign is accepted, a plus sign or a leading
    // space is not.
    const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (eq == line.npos || !valid_key(key) || err != std::errc() ||
        end != digits.data() + digits.size()) {
      // The raw line is kept, with its '\r' if it had one, so that save() writes back the same
      // bytes.
      skipped_.emplace_back(raw);
      continue;
    }
    // When a key is repeated the last line wins, and the next save writes it once.
    values_.insert_or_assign(std::string(key), value);
  }
}

void FilePreferences::set_aside(const char* why) {
  for (int n = 1; n <= kMaxCorruptCopies; ++n) {
    std::filesystem::path aside = file_;
    aside += n == 1 ? std::string(".corrupt") : ".corrupt." + std::to_string(n);
    if (ops_->rename_noreplace(file_.c_str(), aside.c_str()) == 0) {
      std::fprintf(stderr,
                   "tessera: preferences file %s is unreadable (%s); moved it to %s; "
                   "using defaults\n",
                   file_.c_str(), why, aside.c_str());
      return;
    }
    // EEXIST means only that this name is taken, so the next number is tried; another error ends
    // the search.
    if (errno != EEXIST)
      return leave_alone(std::string(why) + "; cannot move it aside: " + std::strerror(errno));
  }
  leave_alone(std::string(why) + "; every name to move it to is taken");
}

void FilePreferences::leave_alone(const std::string& why) {
  // Setting this stops writing for the rest of the run: save() tests it first and nothing clears
  // it.
  left_alone_ = "the preferences file " + file_.string() + " cannot be used (" + why + ")";
  std::fprintf(stderr, "tessera: %s; using defaults for this run and leaving the file as it is\n",
               left_alone_->c_str());
}

engine::Result<void> FilePreferences::save() {
  // Said once at start; every save still answers that it did not save.
  if (left_alone_) return engine::fail("preferences not saved: " + *left_alone_);
  // Written when the batch ends; a failure then is said on stderr as any other.
  pending_ = held_ > 0;
  // Success here means only that the change is held. The last Batch to end calls save() again,
  // with held_ at 0, and that call writes.
  if (pending_) return {};
  std::string text(kHeader);
  text += '\n';
  for (const auto& [key, value] : values_) text += key + '=' + std::to_string(value) + '\n';
  for (const std::string& line : skipped_) text += line + '\n';

  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  engine::Result<void> result =
      ec ? engine::fail("cannot create folder " + file_.parent_path().string() + ": " +
                        ec.message())
         : write_file_atomically(
               file_, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, *ops_);
  // Said once until a save works again: a full disk would otherwise fill the log at every tap.
  if (!result && !reported_)
    std::fprintf(stderr, "tessera: preferences not saved: %s\n", result.error().message.c_str());
  // A save that works clears this, so the next failure is reported again.
  reported_ = !result.ok();
  return result;
}

int32_t FilePreferences::get_int(std::string_view key, int32_t default_value) const {
  const auto it = values_.find(key);
  return it == values_.end() ? default_value : it->second;
}

bool FilePreferences::has_key(std::string_view key) const {
  return values_.contains(key);
}

engine::Result<void> FilePreferences::set_int(std::string_view key, int32_t value) {
  if (!valid_key(key)) return engine::fail("invalid preference key");
  values_.insert_or_assign(std::string(key), value);
  return save();
}

engine::Result<void> FilePreferences::delete_key(std::string_view key) {
  const auto it = values_.find(key);
  // Nothing changed, so the file is not rewritten.
  if (it == values_.end()) return {};
  values_.erase(it);
  return save();
}

}  // namespace desktop
