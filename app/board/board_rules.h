// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/texture.h"

namespace tessera {

// Pictures up to this many cells across and up keep the view the scene gives.
inline constexpr int kWideningWidth = 45;
inline constexpr int kWideningHeight = 50;

// The orthographic size that shows a w x h picture on a W x H pixel screen, from the scene's
// size `current`: wider pictures widen in proportion to the screen's aspect, taller ones by
// half a unit per row over the limit.
float widenedOrthographicSize(float current, int w, int h, float screenW, float screenH);

struct Cell {
  int x = 0, y = 0;
  friend bool operator==(Cell, Cell) = default;
};

// The cell under a world point, for a picture of size (w, h) centred on `picturePosition`;
// empty outside the picture. A point on a cell's left or bottom edge belongs to that cell.
std::optional<Cell> cellAtWorld(engine::Vec3 world, engine::Vec2 offset,
                                engine::Vec3 picturePosition, int w, int h);

// The cells of a w x h picture that a straight stroke from board point `from` to `to` passes
// through, in order along it. Board points are in cells from the picture's lower-left corner;
// the parts of the stroke outside the picture count for nothing.
std::vector<Cell> cellsOnStroke(engine::Vec2 from, engine::Vec2 to, int w, int h);

// The palette number to select after colour `currentIndex` was finished: the first colour with
// cells left, searching from `currentIndex` upward and wrapping round; empty when none is left.
std::optional<int> nextUnfinishedColor(const std::vector<std::vector<int32_t>>& mapping,
                                       int currentIndex);

// Removes cell index k from an ascending list; false when it is not there.
bool removeCell(std::vector<int32_t>& cells, int32_t k);

// Where the picture object goes so that the centre of `cell` sits at the world origin.
engine::Vec3 hintTarget(Cell cell, engine::Vec2 offset, float z);

// Painted cells in colour, the others from the greyscale picture: a colour-layer pixel counts
// as painted when its alpha is above one half. Both textures must have the same size; the
// result is RGBA32 with point filtering.
engine::Texture combinePictures(const engine::Texture& colorLayer, const engine::Texture& grey);

}  // namespace tessera
