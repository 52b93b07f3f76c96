// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace desktop {

// Calls `visit(marker, payload)` for each marker segment of a JPEG file (after FF D8) that has
// a length, in file order, until `visit` returns true, the pixel data begins or the file ends;
// damaged data ends the walk. Every read is bounds-checked.
void for_each_jpeg_segment(std::span<const uint8_t> file,
                           const std::function<bool(uint8_t, std::span<const uint8_t>)>& visit);

// The width and height the JPEG's frame header gives, as stored (before any orientation); none
// when there is no frame header before the pixel data, or it is damaged or gives no size.
struct JpegSize {
  int width = 0, height = 0;
};
std::optional<JpegSize> jpeg_frame_size(std::span<const uint8_t> file);

}  // namespace desktop
