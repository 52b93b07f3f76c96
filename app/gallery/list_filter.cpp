// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/list_filter.h"
#include "engine/core/translate.h"

namespace tessera {

// Names the list's filters and decides which pictures pass them, from the percentage in each
// picture's facts.
const char* filterName(ListFilter filter) {
  switch (filter) {
    case ListFilter::All:
      return C_("filter", "all");
    case ListFilter::InProgress:
      return C_("filter", "in progress");
    case ListFilter::Finished:
      return C_("filter", "finished");
    case ListFilter::NotStarted:
      return C_("filter", "not started");
  }
  return "";
}

// A negative percentage means not started: -1 is not started, 0 and 99 are in progress, 100 is
// finished.
bool passes(ListFilter filter, const PictureFacts& facts) {
  switch (filter) {
    case ListFilter::All:
      return true;
    case ListFilter::InProgress:
      return facts.percent >= 0 && facts.percent < 100;
    case ListFilter::Finished:
      return facts.percent >= 100;
    case ListFilter::NotStarted:
      return facts.percent < 0;
  }
  return false;
}

// The result holds positions in facts, not the facts: percentages 40, -1, 100 and 0 filtered by
// InProgress give 0 and 3.
std::vector<int32_t> filteredPictures(ListFilter filter, std::span<const PictureFacts> facts) {
  std::vector<int32_t> shown;
  for (std::size_t i = 0; i < facts.size(); ++i)
    if (passes(filter, facts[i])) shown.push_back(static_cast<int32_t>(i));
  return shown;
}

}  // namespace tessera
