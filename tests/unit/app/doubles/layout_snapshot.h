// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tessera::testing {

// Every element's window rectangle and text size under `root`, by path, for checking that a
// layout comes back exactly as it was.
using LayoutSnapshot = std::map<std::string, std::array<float, 5>>;

inline void snapshot(const engine::Object& o, const std::string& path, LayoutSnapshot& out) {
  if (const auto* rt = o.get<engine::RectTransform>()) {
    const engine::Rect r = rt->window_rect();
    const auto* text = o.get<engine::Text>();
    out[path] = {r.x, r.y, r.w, r.h, text ? text->font_size : 0};
  }
  const auto names = o.child_path_names();
  const auto children = o.children();
  for (std::size_t i = 0; i < children.size(); ++i)
    snapshot(*children[i], path + "/" + names[i], out);
}

inline LayoutSnapshot snapshot(const engine::Object& root) {
  LayoutSnapshot out;
  snapshot(root, root.name(), out);
  return out;
}

// Each element of `before` where it was, to a thousandth of a pixel.
inline void expectSameLayout(const LayoutSnapshot& before, const LayoutSnapshot& after) {
  ASSERT_EQ(before.size(), after.size());
  for (const auto& [path, was] : before) {
    const auto it = after.find(path);
    ASSERT_NE(it, after.end()) << path;
    for (std::size_t k = 0; k < was.size(); ++k)
      EXPECT_NEAR(it->second[k], was[k], 1e-3f) << path << " value " << k;
  }
}

}  // namespace tessera::testing
