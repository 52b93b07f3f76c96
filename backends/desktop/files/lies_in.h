// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>

namespace desktop {

// Whether `path` lies inside `folder` (both made absolute, neither needs to exist): how the
// program tells that it runs from its build tree.
bool lies_in(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace desktop
