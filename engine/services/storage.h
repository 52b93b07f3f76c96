// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace engine {

// The app's persistent data folder. Paths use "/" and are relative to data_dir(), or
// absolute. A missing, unreadable or empty file reads as no bytes.
class Storage {
 public:
  virtual ~Storage() = default;

  virtual std::filesystem::path data_dir() const = 0;
  // True for an existing file or folder.
  virtual bool exists(std::string_view path) const = 0;
  // When the file was last written, in nanoseconds since 1970; nothing when it is missing or
  // the time cannot be told. Only compared with other such times.
  virtual std::optional<int64_t> modified_at(std::string_view path) const = 0;
  virtual std::vector<uint8_t> read_all(std::string_view path) const = 0;
  // Replaces the file as a whole: after a crash it holds the old bytes or the new ones, never a
  // mix. Missing parent folders are created.
  virtual Result<void> write_all(std::string_view path, std::span<const uint8_t> bytes) = 0;
  // Removing a file that does not exist is not an error.
  virtual Result<void> remove(std::string_view path) = 0;
  // Creates the folder and its missing parents; an existing folder is fine.
  virtual Result<void> create_dirs(std::string_view path) = 0;
  // Moves the file or folder at `path` out of the way, to `path` + `suffix`, or when that name
  // is taken to `path` + `suffix` + ".2", ".3", ...: nothing already there is ever replaced.
  // Returns the new path, in the form `path` was given.
  virtual Result<std::string> set_aside(std::string_view path, std::string_view suffix) = 0;
  // Names (not paths) of the regular files directly in `folder` that match `pattern`
  // ("*" and "?" wildcards, e.g. "*.png"), sorted by name. A missing folder lists nothing.
  virtual std::vector<std::string> list(std::string_view folder,
                                        std::string_view pattern) const = 0;
};

}  // namespace engine
