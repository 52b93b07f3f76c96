// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/files/lies_in.h"

#include <algorithm>
#include <system_error>

namespace desktop {

// Resolves links and dots in both paths, then compares them part by part, so /a/bc is not in /a/b.
// A folder lies in itself, and a path that cannot be resolved answers false.
bool lies_in(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::error_code ec_path, ec_folder;
  const auto p = std::filesystem::weakly_canonical(path, ec_path);
  const auto f = std::filesystem::weakly_canonical(folder, ec_folder);
  if (ec_path || ec_folder) return false;
  const auto [f_end, p_at] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
  return f_end == f.end();
}

}  // namespace desktop
