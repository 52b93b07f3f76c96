// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/recovery_store.h"

namespace desktop {

// Kept work on disk. An item NAME is the file NAME with its bytes and, written before it, the
// file NAME.for naming the data folder it belongs to. An item whose note is missing or cannot
// be read belongs to the default data folder. When the private folder is someone else's, items
// go to a fresh folder beside it (make_fresh_private_dir), which later runs read too. Items go to
// the state folder (default_recovery_dir()), and when that cannot take them to the private folder
// (private_tmp_recovery_dir()), which is used only while it passes the checks of open_private_dir.
// A set-aside item becomes NAME.unreadable (or NAME.older), then .2, .3, ... after it, and is never
// overwritten.
class RecoveryFiles final : public engine::RecoveryStore {
 public:
  // Items without a readable note are this run's when `data_dir` is `default_data_dir`.
  RecoveryFiles(std::filesystem::path data_dir, std::filesystem::path state_dir,
                std::filesystem::path private_dir,
                const std::filesystem::path& default_data_dir = {});

  // What a start does before anything is offered: removes the temporary files of keeps that a
  // killed run left, the notes of this data folder whose layer was never written, and sets
  // aside (NAME.for.unreadable) notes that cannot be read, said on stderr.
  void tidy();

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
  enum class Note { Ours, Others, Missing, Corrupt };
  Note note_of(const std::filesystem::path& folder, std::string_view name) const;

  std::string owner_;  // the data folder, as written in NAME.for
  bool owns_unnoted_;  // this is the default data folder
  std::filesystem::path state_dir_, private_dir_;
};

}  // namespace desktop
