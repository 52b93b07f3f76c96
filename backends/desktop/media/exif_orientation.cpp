// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/media/exif_orientation.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

#include "backends/desktop/media/jpeg_segments.h"

namespace desktop {
namespace {

// Finds the orientation number of a photo held in memory. exif_orientation picks a container
// walker by the leading signature bytes; the walker steps to the embedded TIFF block and hands it
// to tiff_orientation, which searches the first directory for the tag. No state is kept, and data
// that cannot be read ends as kAsStored, so callers get a number from 1 to 8 and need no error
// path.
constexpr int kAsStored = 1;
constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShortType = 3;

bool starts_with(std::span<const uint8_t> bytes, std::string_view text) {
  return bytes.size() >= text.size() && std::memcmp(bytes.data(), text.data(), text.size()) == 0;
}

std::optional<uint32_t> big32(std::span<const uint8_t> b, std::size_t at) {
  if (at + 4 > b.size()) return std::nullopt;
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

std::optional<uint32_t> little32(std::span<const uint8_t> b, std::size_t at) {
  if (at + 4 > b.size()) return std::nullopt;
  return uint32_t(b[at + 3]) << 24 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 1]) << 8 | b[at];
}

// "Exif\0\0" before the TIFF data is optional in PNG and WebP chunks, required in JPEG.
std::span<const uint8_t> after_exif_header(std::span<const uint8_t> data) {
  // The length is given because the text holds NUL bytes: measured as a C string it would end
  // after "Exif".
  constexpr std::string_view kHeader{"Exif\0\0", 6};
  return starts_with(data, kHeader) ? data.subspan(kHeader.size()) : data;
}

int from_jpeg(std::span<const uint8_t> f) {
  int orientation = kAsStored;
  for_each_jpeg_segment(f, [&](uint8_t marker, std::span<const uint8_t> segment) {
    // APP1 also carries other data such as XMP, so the marker alone is not enough.
    if (marker != 0xE1 || !starts_with(segment, std::string_view{"Exif\0\0", 6})) return false;
    orientation = tiff_orientation(segment.subspan(6));
    return true;
  });
  return orientation;
}

int from_png(std::span<const uint8_t> f) {
  std::size_t at = 8;  // after the signature
  while (true) {
    const auto length = big32(f, at);
    // A chunk is length, type, data and CRC: 12 bytes around the data. Testing the length alone
    // first keeps the sum after it from wrapping where size_t is 32 bits.
    if (!length || *length > f.size() || at + 12 + *length > f.size()) return kAsStored;
    const auto type = f.subspan(at + 4, 4);
    const auto data = f.subspan(at + 8, *length);
    if (starts_with(type, "eXIf")) return tiff_orientation(after_exif_header(data));
    if (starts_with(type, "IEND")) return kAsStored;
    at += 12 + *length;
  }
}

int from_webp(std::span<const uint8_t> f) {
  std::size_t at = 12;  // after "RIFF", the size and "WEBP"
  while (true) {
    const auto length = little32(f, at + 4);
    if (!length || *length > f.size() || at + 8 + *length > f.size()) return kAsStored;
    const auto type = f.subspan(at, 4);
    if (starts_with(type, "EXIF"))
      return tiff_orientation(after_exif_header(f.subspan(at + 8, *length)));
    // A 5-byte chunk moves on by 8 + 5 + 1 = 14. The step is at least 8, so the loop ends.
    at += 8 + *length + (*length & 1);  // chunks are padded to an even length
  }
}

}  // namespace

int tiff_orientation(std::span<const uint8_t> t) {
  if (t.size() < 8) return kAsStored;
  const bool little = starts_with(t, "II");
  if (!little && !starts_with(t, "MM")) return kAsStored;
  auto u16 = [&](std::size_t at) -> std::optional<uint16_t> {
    if (at + 2 > t.size()) return std::nullopt;
    // The bytes 12 01 in an "II" file and 01 12 in an "MM" file both give 0x0112.
    return little ? uint16_t(t[at] | t[at + 1] << 8) : uint16_t(t[at] << 8 | t[at + 1]);
  };
  auto u32 = [&](std::size_t at) { return little ? little32(t, at) : big32(t, at); };
  // An empty optional compares unequal to 42, so a failed read is refused here too.
  if (u16(2) != uint16_t{42}) return kAsStored;
  const auto ifd = u32(4);
  if (!ifd || *ifd > t.size()) return kAsStored;
  const auto count = u16(*ifd);
  if (!count) return kAsStored;
  for (std::size_t i = 0; i < *count; ++i) {
    // Entries of 12 bytes follow the 2-byte count: with the directory at 8, entry 1 starts at 22.
    const std::size_t entry = *ifd + 2 + 12 * i;
    // A short sits in the first two bytes of the 4-byte value field in either byte order, so it is
    // read as 16 bits; a big-endian 6 read as 32 bits would be 6 << 16.
    const auto tag = u16(entry), type = u16(entry + 2), value = u16(entry + 8);
    if (!tag || !type || !value) return kAsStored;
    if (*tag != kOrientationTag) continue;
    if (*type != kShortType || *value < 1 || *value > 8) return kAsStored;
    return *value;
  }
  return kAsStored;
}

int exif_orientation(std::span<const uint8_t> f) {
  constexpr std::array<uint8_t, 3> kJpeg{0xFF, 0xD8, 0xFF};
  constexpr std::array<uint8_t, 8> kPng{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (f.size() >= kJpeg.size() && std::equal(kJpeg.begin(), kJpeg.end(), f.begin()))
    return from_jpeg(f);
  if (f.size() >= kPng.size() && std::equal(kPng.begin(), kPng.end(), f.begin()))
    return from_png(f);
  if (f.size() >= 12 && starts_with(f, "RIFF") && starts_with(f.subspan(8), "WEBP"))
    return from_webp(f);
  return kAsStored;
}

}  // namespace desktop
