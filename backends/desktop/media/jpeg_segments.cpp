// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/media/jpeg_segments.h"

namespace desktop {

void for_each_jpeg_segment(std::span<const uint8_t> f,
                           const std::function<bool(uint8_t, std::span<const uint8_t>)>& visit) {
  std::size_t at = 2;  // after FF D8
  while (at + 4 <= f.size()) {
    if (f[at] != 0xFF) return;  // not a marker: damaged
    const uint8_t marker = f[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // Markers without a length: TEM and the restart markers.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return;  // end, or the pixel data begins
    const std::size_t length = std::size_t(f[at + 2]) << 8 | f[at + 3];
    if (length < 2 || at + 2 + length > f.size()) return;
    if (visit(marker, f.subspan(at + 4, length - 2))) return;
    at += 2 + length;
  }
}

std::optional<JpegSize> jpeg_frame_size(std::span<const uint8_t> file) {
  std::optional<JpegSize> size;
  for_each_jpeg_segment(file, [&](uint8_t marker, std::span<const uint8_t> s) {
    // The start-of-frame markers C0 to CF, but for DHT (C4), JPG (C8) and DAC (CC).
    if (marker < 0xC0 || marker > 0xCF || marker == 0xC4 || marker == 0xC8 || marker == 0xCC)
      return false;
    // Sample precision, then the number of lines and of samples a line.
    if (s.size() >= 5) {
      const int h = s[1] << 8 | s[2], w = s[3] << 8 | s[4];
      if (w > 0 && h > 0) size = JpegSize{w, h};
    }
    return true;
  });
  return size;
}

}  // namespace desktop
