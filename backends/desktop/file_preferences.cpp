/*
 * Keeps integer preferences in a map that is filled from a text file at construction and written
 * back whole whenever a value is set or an existing key is deleted. Lookups use only the map. A
 * change is made in the map before it is saved, so after a failed save it still holds for this run
 * and goes out with the next save that works.
 */
#include "backends/desktop/file_preferences.h"

#include <charconv>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "backends/desktop/atomic_file.h"

namespace desktop {
namespace {

constexpr std::string_view kHeader = "tessera-preferences 1";

// Keys are written as `key=value` lines, so they cannot hold '=' or line breaks.
bool valid_key(std::string_view key) {
  // The length of 4 keeps the NUL in the set; a view made from the literal alone would end before
  // it.
  return !key.empty() && key.find_first_of(std::string_view("=\n\r\0", 4)) == key.npos;
}

// Returns the first line and moves text past it: "a=1\r\nb=2" yields "a=1" and leaves "b=2".
// Without a line break the rest is the last line and text becomes empty, which ends the loop in
// load().
std::string_view next_line(std::string_view& text) {
  const size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text.remove_prefix(end == text.npos ? text.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

FilePreferences::FilePreferences(std::filesystem::path file, FileOps& ops)
    : file_(std::move(file)), ops_(&ops) {
  load();
}

void FilePreferences::load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  const std::optional<std::vector<uint8_t>> bytes = read_file(file_);
  std::string_view text;
  // text only points into bytes, so bytes must outlive the parsing.
  if (bytes) text = {reinterpret_cast<const char*>(bytes->data()), bytes->size()};

  // The comparison also consumes the header, so the loop below starts at the first entry.
  if (!bytes || next_line(text) != kHeader) {
    std::filesystem::path aside = file_;
    aside += ".corrupt";
    std::filesystem::rename(file_, aside, ec);
    const std::string what =
        ec ? "could not move it aside (" + ec.message() + ")" : "moved it to " + aside.string();
    std::fprintf(stderr, "tessera: preferences file %s is unreadable; %s; using defaults\n",
                 file_.c_str(), what.c_str());
    return;
  }

  while (!text.empty()) {
    const std::string_view line = next_line(text);
    const size_t eq = line.find('=');
    if (eq == line.npos) continue;
    const std::string_view key = line.substr(0, eq), digits = line.substr(eq + 1);
    int32_t value = 0;
    const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole rest of the line must be a number: "counter=3x" stops at the x and is skipped, as
    // is a value that does not fit 32 bits.
    if (!valid_key(key) || err != std::errc() || end != digits.data() + digits.size()) continue;
    // When a key occurs twice, the later line wins.
    values_.insert_or_assign(std::string(key), value);
  }
}

engine::Result<void> FilePreferences::save() {
  std::string text(kHeader);
  text += '\n';
  for (const auto& [key, value] : values_) text += key + '=' + std::to_string(value) + '\n';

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
  // Deleting a key that is not there succeeds without touching the file.
  if (it == values_.end()) return {};
  values_.erase(it);
  return save();
}

}  // namespace desktop
