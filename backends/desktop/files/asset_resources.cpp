// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/files/asset_resources.h"

#include <string>
#include <system_error>

#include "backends/desktop/files/atomic_file.h"

namespace desktop {
namespace {

bool is_file(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

// Resource paths stay inside the root: no absolute paths, no "..".
bool inside_root(const std::filesystem::path& relative) {
  // The test looks only at the text of the path. "a/../b" is refused although it would end up
  // inside, while a name such as "a..b" passes because whole parts are compared.
  if (relative.empty() || relative.is_absolute()) return false;
  for (const auto& part : relative)
    if (part == "..") return false;
  return true;
}

}  // namespace

AssetResources::AssetResources(const std::vector<std::filesystem::path>& candidate_roots) {
  for (const auto& candidate : candidate_roots) {
    std::error_code ec;
    if (std::filesystem::is_directory(candidate, ec)) {
      root_ = candidate;
      return;
    }
  }
}

// Tries the path as given, then with each known extension in list order; the first regular file
// wins.
std::optional<std::filesystem::path> AssetResources::locate(std::string_view path) const {
  const std::filesystem::path relative(path);
  if (!root_ || !inside_root(relative)) return std::nullopt;
  const std::filesystem::path base = *root_ / relative;
  if (is_file(base)) return base;
  for (std::string_view ext : engine::kResourceExtensions) {
    // Starts from base each time, so extensions do not pile up. The extension is appended and does
    // not replace one: ".png" would turn "icon.v2" into "icon.v2.png".
    std::filesystem::path candidate = base;
    candidate += ext;
    if (is_file(candidate)) return candidate;
  }
  return std::nullopt;
}

std::vector<uint8_t> AssetResources::load(std::string_view path) const {
  const auto file = locate(path);
  if (!file) return {};
  return read_file(*file).value_or(std::vector<uint8_t>{});
}

}  // namespace desktop
