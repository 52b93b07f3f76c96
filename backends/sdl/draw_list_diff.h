#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/pixel_rect.h"

namespace sdl {

// One frame's draw list as the UI renderer compares it with the last: per item, what draws it,
// everything its look depends on, and the pixels it may touch.
struct DrawnList {
  const std::vector<const void*>& who;
  const std::vector<std::string>& sign;
  const std::vector<PixelRect>& box;
};

// The boxes to draw again from `last` to `now`, matching items by what draws them: an item that
// changed gives where it was and where it is, one that came or went where it is or was. None when
// the items kept changed order, and what lies over what with them.
inline std::optional<std::vector<PixelRect>> changed_boxes(const DrawnList& now,
                                                           const DrawnList& last) {
  std::unordered_map<const void*, std::size_t> was;
  for (std::size_t j = 0; j < last.who.size(); ++j) was.emplace(last.who[j], j);
  std::vector<bool> kept(last.who.size());
  std::vector<PixelRect> out;
  std::size_t next = 0;  // kept items come in their old order
  for (std::size_t i = 0; i < now.who.size(); ++i) {
    const auto it = was.find(now.who[i]);
    if (it == was.end() || kept[it->second]) {
      out.push_back(now.box[i]);
      continue;
    }
    const std::size_t j = it->second;
    if (j < next) return std::nullopt;
    next = j + 1;
    kept[j] = true;
    if (now.sign[i] == last.sign[j]) continue;
    out.push_back(last.box[j]);
    out.push_back(now.box[i]);
  }
  for (std::size_t j = 0; j < last.who.size(); ++j)
    if (!kept[j]) out.push_back(last.box[j]);
  return out;
}

}  // namespace sdl
