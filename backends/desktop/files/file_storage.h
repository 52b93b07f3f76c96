// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>

#include "backends/desktop/files/file_ops.h"
#include "engine/services/storage.h"

namespace desktop {

// The data folder on disk (`--data-dir DIR`, else default_data_dir()). The folder itself is
// created by the first write.
class FileStorage final : public engine::Storage {
 public:
  // Touches nothing on disk. `ops` is kept by pointer, so it must outlive this object.
  explicit FileStorage(std::filesystem::path data_dir, FileOps& ops = posix_file_ops());

  std::filesystem::path data_dir() const override { return data_dir_; }
  bool exists(std::string_view path) const override;
  std::optional<int64_t> modified_at(std::string_view path) const override;
  // An empty result stands both for an empty file and for one that could not be read.
  std::vector<uint8_t> read_all(std::string_view path) const override;
  engine::Result<void> write_all(std::string_view path, std::span<const uint8_t> bytes) override;
  engine::Result<void> remove(std::string_view path) override;
  engine::Result<void> create_dirs(std::string_view path) override;
  // Moves `path` to the first free name made from it and `suffix`, and returns that name; an
  // existing file is not replaced.
  engine::Result<std::string> set_aside(std::string_view path, std::string_view suffix) override;
  // Bare names of the regular files directly in `folder`, sorted; `pattern` is a shell glob.
  std::vector<std::string> list(std::string_view folder, std::string_view pattern) const override;

 private:
  std::filesystem::path resolve(std::string_view path) const;

  std::filesystem::path data_dir_;
  FileOps* ops_;
};

}  // namespace desktop
