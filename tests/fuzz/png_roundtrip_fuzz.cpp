// SPDX-License-Identifier: Apache-2.0
// PNG bytes from anywhere: decoding never crashes, and a picture that decodes survives an
// encode and a second decode pixel for pixel, in the same size and format.
#include <cstdint>
#include <cstring>
#include <span>

#include "engine/gfx/png_codec.h"
#include "engine/gfx/texture.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Texture first;
  if (!engine::decode_png(std::span<const uint8_t>(data, size), first).ok()) {
    // Most inputs are not valid PNG, so a refusal is a normal result, as long as the texture stays
    // empty.
    FUZZ_CHECK(first.empty(), "a failed decode left pixels behind");
    return 0;
  }
  FUZZ_CHECK(!first.empty(), "a decoded picture has no pixels");
  FUZZ_CHECK(first.width() <= engine::kMaxPngSide && first.height() <= engine::kMaxPngSide,
             "a decoded picture is larger than the limit");
  // Each factor is widened before the multiplication, so the product is computed in size_t.
  FUZZ_CHECK(first.size_bytes() ==
                 static_cast<size_t>(first.stride()) * static_cast<size_t>(first.height()),
             "the pixel memory does not match the size");

  // The round trip starts from the decoded pixels, not the input bytes, because many different PNG
  // files can hold the same picture.
  const auto encoded = engine::encode_png(first);
  FUZZ_CHECK(encoded.ok(), "a decoded picture cannot be encoded");
  engine::Texture second;
  FUZZ_CHECK(engine::decode_png(encoded.value(), second).ok(),
             "an encoded picture cannot be decoded");
  FUZZ_CHECK(second.width() == first.width() && second.height() == first.height(),
             "the round trip changed the size");
  FUZZ_CHECK(second.format() == first.format(), "the round trip changed the pixel format");
  // Size and format have to match before this: memcmp reads first.size_bytes() bytes from both
  // textures and would run past the end of a smaller second one.
  FUZZ_CHECK(std::memcmp(second.data(), first.data(), first.size_bytes()) == 0,
             "the round trip changed pixels");
  return 0;
}
