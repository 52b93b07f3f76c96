// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct _FcConfig;

namespace sdl {

// A font face in a file: collections (.ttc) hold several, counted from 0.
struct FontFile {
  std::filesystem::path path;
  long index = 0;
  friend auto operator<=>(const FontFile&, const FontFile&) = default;
};

// The fonts a fontconfig configuration knows: the system's, or those of a given configuration
// file (for tests). Safe to use from any thread.
class FontLookup {
 public:
  static constexpr int kRegular = 80, kBold = 200;  // FC_WEIGHT_REGULAR, FC_WEIGHT_BOLD

  // The system's configuration, loaded once for the process; null when fontconfig cannot load it.
  static std::shared_ptr<const FontLookup> system();
  // The fonts of the configuration file `conf`; null when it cannot be read.
  static std::shared_ptr<const FontLookup> from_file(const std::filesystem::path& conf);

  ~FontLookup();
  FontLookup(const FontLookup&) = delete;
  FontLookup& operator=(const FontLookup&) = delete;

  // The upright face of `family` at fontconfig's `weight` (kRegular, kBold), at normal
  // width, TrueType where there is a choice. Nothing when the configuration has no such face:
  // fontconfig always offers its nearest font, which is refused unless it is that family at
  // that weight.
  std::optional<FontFile> find(const std::string& family, int weight) const;

  // The font fontconfig ranks first for `family` at `weight` among those that have every one
  // of `code_points` (a script the family lacks: Japanese). Nothing when no font has them all.
  std::optional<FontFile> covering(const std::string& family, int weight,
                                   const std::vector<char32_t>& code_points) const;

 private:
  explicit FontLookup(_FcConfig* config) : config_(config) {}
  _FcConfig* config_;
};

}  // namespace sdl
