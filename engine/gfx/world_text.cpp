// SPDX-License-Identifier: Apache-2.0
#include "engine/gfx/world_text.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/marks.h"
#include "engine/scene/object.h"

namespace engine {

// Splits a text into lines once, when it is set, and answers from that index which lines a
// vertical view touches. set_text() stores the string and rebuilds line_starts_, byte offsets that
// line() later cuts views from. Those views point into text_, so they must not be kept across a
// set_text().
WorldText::WorldText(std::string text, Color c, int order) : color(c), sorting_order(order) {
  set_text(std::move(text));
}

void WorldText::set_text(std::string text) {
  text_ = std::move(text);
  ++revision_;
  index_lines();
}

void WorldText::index_lines() {
  line_starts_.clear();
  has_marks_ = false;
  if (text_.empty()) return;
  line_starts_.push_back(0);
  for (std::size_t i = 0; i < text_.size(); ++i) {
    // A final line break opens no line: "a\nb\n" has starts 0 and 2.
    if (text_[i] == '\n' && i + 1 < text_.size()) line_starts_.push_back(i + 1);
    has_marks_ = has_marks_ || marks::is_mark(text_[i]);
  }
}

std::string_view WorldText::line(std::size_t i) const {
  if (i >= line_starts_.size()) return {};
  const std::size_t begin = line_starts_[i];
  std::size_t end = i + 1 < line_starts_.size() ? line_starts_[i + 1] - 1 : text_.size();
  // Only the last line can still end in its break here; for the others, end already sits on it.
  if (end > begin && text_[end - 1] == '\n') --end;
  return std::string_view(text_).substr(begin, end - begin);
}

WorldText::LineRange WorldText::lines_in_view(float bottom, float top) const {
  const std::size_t n = line_starts_.size();
  if (n == 0 || !(top >= bottom)) return {};
  const float origin = object().position().y;
  const float step = object().world_scale().y;
  if (step == 0) return {};
  // Band of line i: [origin + (i - 0.5) * step, origin + (i + 1) * step] for a positive step.
  float lo, hi;
  // Solves the band's two edges for i. With origin 0, step 2 and view [3, 7], lo is 0.5 and hi is
  // 4, giving lines [1, 5). A negative step reverses the order, so top and bottom trade places.
  if (step > 0) {
    lo = (bottom - origin) / step - 1;
    hi = (top - origin) / step + 0.5f;
  } else {
    lo = (top - origin) / step - 1;
    hi = (bottom - origin) / step + 0.5f;
  }
  // Clamped as doubles, because converting a negative or oversized value to size_t is undefined.
  const double first = std::max(0.0, std::ceil(double(lo)));
  const double last = std::min(double(n), std::floor(double(hi)) + 1);
  if (!(last > first)) return {};
  return {std::size_t(first), std::size_t(last)};
}

}  // namespace engine
