#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/recovery_store.h"

namespace desktop {

// Kept work on disk. An item NAME is the file NAME with its bytes and, written after it, the
// file NAME.for naming the data folder it belongs to; an item without that second file is
// unfinished and not offered. Items go to the state folder (default_recovery_dir()), and when
// that cannot take them to the private folder (private_tmp_recovery_dir()), which is used only
// while it passes the checks of open_private_dir. A set-aside item becomes
// NAME.unreadable (or NAME.older), then .2, .3, ... after it, and is never overwritten.
class RecoveryFiles final : public engine::RecoveryStore {
 public:
  RecoveryFiles(std::filesystem::path data_dir, std::filesystem::path state_dir,
                std::filesystem::path private_dir);

  engine::Result<std::string> keep(std::string_view name, std::span<const uint8_t> bytes) override;
  std::vector<std::string> names() const override;
  std::optional<std::vector<uint8_t>> read(std::string_view name) override;
  std::optional<int64_t> kept_at(std::string_view name) const override;
  engine::Result<std::string> set_aside(std::string_view name, std::string_view suffix) override;
  engine::Result<void> remove(std::string_view name) override;

  // Whether `name` may name an item: 1 to 100 of letters, digits, '-', '_' and '.', not
  // starting with '.'.
  static bool valid_name(std::string_view name);

 private:
  // The folders that may be read now, in the order they are looked in.
  std::vector<std::filesystem::path> readable_folders() const;
  // Whether `folder` holds a finished item `name` of this data folder.
  bool holds(const std::filesystem::path& folder, std::string_view name) const;

  std::string owner_;  // the data folder, as written in NAME.for
  std::filesystem::path state_dir_, private_dir_;
};

}  // namespace desktop
