// SPDX-License-Identifier: Apache-2.0
#include "app/capture/camera_square.h"

#include <algorithm>
#include <cmath>

#include "app/capture/pixelation.h"

namespace tessera {

// Halves go to the even multiple under the default rounding mode: 45 is 0.5 and gives 0, while 135
// is 1.5 and gives 180.
int uprightRotation(int angle) {
  return static_cast<int>(std::nearbyint(static_cast<double>(angle) / 90.0)) * 90;
}

CameraSquare::CameraSquare(std::shared_ptr<const engine::Texture> frame, int rotationAngle)
    : frame_(std::move(frame)), rotation_(uprightRotation(rotationAngle)) {
  size_ = frame_ ? std::min(frame_->width(), frame_->height()) : 0;
  // A frame with a zero side is dropped, so a null frame_ and a size of 0 mean the same in the
  // methods below.
  if (size_ == 0) frame_.reset();
}

// Coordinates are not checked and must be within 0 to S-1. With S = 4 at 90 degrees, (1, 0) reads
// column 3, row 1.
CameraSquare::Pixel CameraSquare::source(int x, int y) const {
  const int last = size_ - 1;
  switch (rotation_) {
    case 90:
      return {last - y, x};
    case 180:
      return {last - x, last - y};
    case 270:
      return {y, last - x};
    default:
      return {x, y};
  }
}

engine::Color CameraSquare::at(int x, int y) const {
  if (!frame_) return engine::Color::clear();
  const Pixel p = source(x, y);
  return frame_->get_pixel(p.column, p.row).with_alpha(1);
}

// The offset splits into two tables because each rotation ties x to one frame axis and y to the
// other, so 2P entries serve P x P cells.
CameraSquare::Offsets CameraSquare::sampleOffsets(int pictureSize) const {
  Offsets o;
  if (!frame_ || pictureSize <= 0) return o;
  const auto n = static_cast<std::size_t>(pictureSize);
  o.across.resize(n);
  o.up.resize(n);
  const auto column = static_cast<std::size_t>(frame_->bytes_per_pixel());
  const auto row = static_cast<std::size_t>(frame_->stride());
  const int last = size_ - 1;
  // Each picture axis walks one frame axis, forwards or backwards, as the table in source().
  for (std::size_t i = 0; i < n; ++i) {
    const int s = sampleIndex(static_cast<int>(i), size_, pictureSize);
    const auto forward = static_cast<std::size_t>(s);
    const auto backward = static_cast<std::size_t>(last - s);
    switch (rotation_) {
      case 90:  // x walks the rows up, y the columns leftwards
        // With S = 480, a stride of 1920 and 3 bytes a pixel, sample 10 gives across 19200 and up
        // 469 * 3 = 1407.
        o.across[i] = forward * row;
        o.up[i] = backward * column;
        break;
      case 180:
        o.across[i] = backward * column;
        o.up[i] = backward * row;
        break;
      case 270:  // x walks the rows down, y the columns rightwards
        o.across[i] = backward * row;
        o.up[i] = forward * column;
        break;
      default:
        o.across[i] = forward * column;
        o.up[i] = forward * row;
        break;
    }
  }
  return o;
}

}  // namespace tessera
