// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "app/catalogue/picture_facts.h"

namespace tessera {

// Which pictures of a catalogue list the grid shows, chosen by the chips above it.
enum class ListFilter { All, InProgress, Finished, NotStarted };

inline constexpr std::array<ListFilter, 4> kListFilters = {
    ListFilter::All, ListFilter::InProgress, ListFilter::Finished, ListFilter::NotStarted};

// The chip's words: "all", "in progress", "finished", "not started".
const char* filterName(ListFilter filter);

bool passes(ListFilter filter, const PictureFacts& facts);

// The indices of the pictures of `facts` that pass, in order.
std::vector<int32_t> filteredPictures(ListFilter filter, std::span<const PictureFacts> facts);

}  // namespace tessera
