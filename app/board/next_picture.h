// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <optional>

#include "engine/gfx/texture.h"

namespace tessera {

// Whether `layer`, checked progress of `picture` (its colour image), paints every numbered
// cell (alpha at least one half) of it. A layer of another size paints nothing.
bool paintedThrough(const engine::Texture& layer, const engine::Texture& picture);

// The first list position after `current` among `count`, wrapping round, whose picture is not
// `finished`; none when every other picture is (the current one is never offered).
std::optional<int> nextUnfinished(int current, int count, const std::function<bool(int)>& finished);

}  // namespace tessera
