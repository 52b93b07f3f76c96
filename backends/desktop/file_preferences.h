#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "backends/desktop/file_ops.h"
#include "engine/services/preferences.h"

namespace desktop {

// Preferences kept in a small text file (`--prefs FILE`, else default_preferences_file()):
//
//   tessera-preferences 1
//   IsMusicOn=1
//   counter=3
//
// The file is read once when constructed and rewritten atomically on every change. A line that
// is not `key=integer` is skipped, so its key reads its default. A file without the header
// line (empty, binary, another version) is moved aside to FILE.corrupt with one message on
// stderr, and reading starts from defaults. A missing file is simply a fresh start.
class FilePreferences final : public engine::Preferences {
 public:
  explicit FilePreferences(std::filesystem::path file, FileOps& ops = posix_file_ops());

  int32_t get_int(std::string_view key, int32_t default_value) const override;
  engine::Result<void> set_int(std::string_view key, int32_t value) override;
  bool has_key(std::string_view key) const override;
  engine::Result<void> delete_key(std::string_view key) override;

  const std::filesystem::path& file() const { return file_; }

 private:
  void load();
  engine::Result<void> save();

  std::filesystem::path file_;
  FileOps* ops_;
  std::map<std::string, int32_t, std::less<>> values_;
  bool reported_ = false;  // the last save failed and was reported
};

}  // namespace desktop
