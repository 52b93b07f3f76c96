// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <span>

namespace desktop {

// The EXIF orientation of a photo file (TIFF tag 0x0112, 1 to 8): how the stored pixels must
// be turned and mirrored to show the photo upright. Read from a JPEG's APP1 "Exif" segment, a
// PNG's eXIf chunk or a WebP's EXIF chunk. 1 (as stored) when there is none, and for any
// damaged or unknown data: every read is bounds-checked.
//
//   1 as stored   2 mirrored left-right   3 turned 180   4 mirrored top-bottom
//   5 transposed  6 turned 90 clockwise   7 transversed  8 turned 90 anticlockwise
int exif_orientation(std::span<const uint8_t> file);

// The orientation tag in TIFF data (what follows "Exif\0\0"); 1 when absent or damaged.
int tiff_orientation(std::span<const uint8_t> tiff);

}  // namespace desktop
