// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/core/result.h"
#include "engine/gfx/texture.h"

namespace tessera {

// Whether `progress`, a decoded progress file, can be the colour layer that the board saved for
// `picture` (its colour image). It can when it is 32-bit with alpha, has the picture's size,
// and each pixel is one the board writes there: fully transparent (not painted), the cell's
// rounded colour exactly as painted, or opaque white on a cell without a number. Anything else
// (a picture without alpha, another picture's colours, a cell of the wrong colour) is not
// progress of this picture; the error says what is wrong, for the log.
engine::Result<void> checkProgress(const engine::Texture& progress, const engine::Texture& picture);

}  // namespace tessera
