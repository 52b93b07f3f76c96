// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Extensions tried, in this order, for a resource path given without one.
inline constexpr std::array<std::string_view, 5> kResourceExtensions = {".png", ".ogg", ".ttf",
                                                                        ".webm", ".json"};

// The app's built-in, read-only files, named by "/"-separated paths without extension
// (e.g. "List/3/Grey/7", "Music/0"). A path that names a file with its extension also works.
class Resources {
 public:
  virtual ~Resources() = default;

  // The file's bytes; empty when there is no such resource.
  virtual std::vector<uint8_t> load(std::string_view path) const = 0;
  // The file on disk, for libraries that open files by name.
  virtual std::optional<std::filesystem::path> locate(std::string_view path) const = 0;
};

}  // namespace engine
