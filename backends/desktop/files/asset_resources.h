// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/services/resources.h"

namespace desktop {

// Built-in resources from an `assets/` folder. The first of the candidate roots that is an
// existing folder is used, so the caller lists them by preference (installed beside the
// binary first, the source tree last).
class AssetResources final : public engine::Resources {
 public:
  explicit AssetResources(const std::vector<std::filesystem::path>& candidate_roots);

  std::vector<uint8_t> load(std::string_view path) const override;
  std::optional<std::filesystem::path> locate(std::string_view path) const override;

  // The folder in use; nullopt when no candidate exists, in which case nothing is found.
  const std::optional<std::filesystem::path>& root() const { return root_; }

 private:
  std::optional<std::filesystem::path> root_;
};

}  // namespace desktop
