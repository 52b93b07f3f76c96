// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gfx/color.h"
#include "engine/gfx/texture.h"

namespace tessera {

// The square of a camera frame that pictures are made from: the frame's bottom-left S x S
// square (not a centred crop), S the smaller of its sides, turned upright by the feed's
// rotation. Square position (x, y) counts from the bottom-left like every texture.
//
// The square keeps the frame it was read from (frames are never written once handed out) and
// reads through the rotation table on demand, so taking a new square costs nothing however
// large the frame is, and a frozen square outlives the feed.
class CameraSquare {
 public:
  CameraSquare() = default;
  // `frame` is RGB24; `rotationAngle` the feed's angle in degrees.
  CameraSquare(std::shared_ptr<const engine::Texture> frame, int rotationAngle);

  // S; 0 without a frame.
  int size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // The rotation used: the angle rounded to a multiple of 90; only 90, 180 and 270 turn.
  int rotation() const { return rotation_; }

  struct Pixel {
    int column, row;
  };
  // The frame pixel at square position (x, y):
  //   90: (S-1-y, x)   180: (S-1-x, S-1-y)   270: (y, S-1-x)   otherwise: (x, y)
  Pixel source(int x, int y) const;
  // The colour at square position (x, y), alpha 1.
  engine::Color at(int x, int y) const;

  // Byte offsets into the frame's memory that sample a P x P picture: picture cell (x, y) reads
  // the three bytes at frameBytes() + across[x] + up[y]. Cell (x, y) samples square column
  // and row sampleIndex(x) and sampleIndex(y) (pixelation.h), through the rotation table.
  struct Offsets {
    std::vector<std::size_t> across, up;
  };
  Offsets sampleOffsets(int pictureSize) const;
  const uint8_t* frameBytes() const { return frame_ ? frame_->data() : nullptr; }

 private:
  std::shared_ptr<const engine::Texture> frame_;
  int size_ = 0;
  int rotation_ = 0;
};

// The angle divided by 90, rounded to the nearest integer (halves to even), times 90.
int uprightRotation(int angle);

}  // namespace tessera
