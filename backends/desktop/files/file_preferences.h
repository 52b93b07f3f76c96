// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backends/desktop/files/file_ops.h"
#include "engine/services/preferences.h"

namespace desktop {

// Preferences kept in a small text file (`--prefs FILE`, else default_preferences_file()):
//
//   tessera-preferences 1
//   IsMusicOn=1
//   counter=3
//
// The file is read once when constructed and rewritten atomically on every change. A line that
// is not `key=integer` is skipped, so its key reads its default, and is written back as it was
// after the values. Whatever happens to the file at start is said once on stderr, and reading
// starts from defaults:
// - a file without the header line (empty, binary, another version), larger than
//   kMaxPreferencesBytes or not a regular file is moved aside to the first free name of
//   FILE.corrupt, FILE.corrupt.2, ..., so an earlier one is never replaced;
// - a file that is there but cannot be read (no permission), or cannot be moved aside, is left
//   as it is and never written in this run: changes hold until the program ends and every
//   save answers why it did not save.
// A missing file is simply a fresh start.
class FilePreferences final : public engine::Preferences {
 public:
  static constexpr size_t kMaxPreferencesBytes = size_t{1} << 20;
  // Numbered names tried for a corrupt file before it is left where it is.
  static constexpr int kMaxCorruptCopies = 1000;

  explicit FilePreferences(std::filesystem::path file, FileOps& ops = posix_file_ops());

  int32_t get_int(std::string_view key, int32_t default_value) const override;
  engine::Result<void> set_int(std::string_view key, int32_t value) override;
  bool has_key(std::string_view key) const override;
  engine::Result<void> delete_key(std::string_view key) override;

  // While one lives, changes are kept and written once, when the last one ends: the window's
  // size, place and state saved at exit are one write, not one a key.
  class Batch {
   public:
    explicit Batch(FilePreferences& p) : p_(p) { ++p_.held_; }
    ~Batch() {
      if (--p_.held_ == 0 && p_.pending_) (void)p_.save();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    FilePreferences& p_;
  };

  const std::filesystem::path& file() const { return file_; }
  // Why the file is left alone in this run; nothing when saves go to it.
  const std::optional<std::string>& left_alone() const { return left_alone_; }

 private:
  void load();
  void parse(std::string_view text);
  void set_aside(const char* why);
  void leave_alone(const std::string& why);
  engine::Result<void> save();

  std::filesystem::path file_;
  FileOps* ops_;
  std::map<std::string, int32_t, std::less<>> values_;
  std::vector<std::string> skipped_;  // lines that are not `key=integer`, as they were
  std::optional<std::string> left_alone_;
  bool reported_ = false;  // the last save failed and was reported
  int held_ = 0;           // Batches alive
  bool pending_ = false;   // a change made while held, not written yet
};

}  // namespace desktop
