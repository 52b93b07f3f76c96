// SPDX-License-Identifier: Apache-2.0
#include "engine/gfx/png_codec.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

namespace engine {
namespace {

// Tests encode_png and decode_png, which carry pixels between a Texture, whose row 0 is at the
// bottom, and a PNG file, whose first row is at the top. Random textures go out and back for exact
// equality, fixture files pin down formats and refusals, and libspng used directly gives a view of
// the file without the flip. A decode that fails must leave both the texture and the chunk list as
// they were. The last tests carry private chunks along with the picture.
std::vector<uint8_t> fixture(const std::string& name) {
  std::ifstream in(std::string(TESSERA_FIXTURES) + "/png/" + name, std::ios::binary);
  // A missing file gives an empty buffer, which decode_png would refuse. Without this check a
  // bad-input case could pass with its fixture absent.
  EXPECT_TRUE(in) << "missing fixture " << name;
  // The empty braces make the end-of-stream iterator, so the whole file is read.
  return {std::istreambuf_iterator<char>(in), {}};
}

// Returns a copy, so bytes taken before a decode stay comparable after the texture changes.
std::vector<uint8_t> bytes_of(const Texture& t) {
  return {t.data(), t.data() + t.size_bytes()};
}

// The same seed gives the same bytes, so a failure can be repeated. Writing through data() fills
// every channel, alpha included, with no rounding from float colours.
Texture random_texture(int w, int h, PixelFormat format, unsigned seed) {
  Texture t(w, h, format);
  std::mt19937 rng(seed);
  for (size_t i = 0; i < t.size_bytes(); ++i) t.data()[i] = static_cast<uint8_t>(rng());
  return t;
}

// The file's rows as libspng gives them without our flip: top row first, 8-bit RGBA.
std::vector<uint8_t> file_order_rgba(const std::vector<uint8_t>& png) {
  // The deleter frees the context on every way out of the function.
  std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(0), spng_ctx_free);
  // libspng reads from this buffer rather than a copy, so png has to stay alive until the decode
  // below is done.
  spng_set_png_buffer(ctx.get(), png.data(), png.size());
  size_t size = 0;
  // The size has to be known before the output is allocated; for RGBA8 it is width * height * 4
  // bytes.
  EXPECT_EQ(spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size), 0);
  std::vector<uint8_t> out(size);
  EXPECT_EQ(spng_decode_image(ctx.get(), out.data(), size, SPNG_FMT_RGBA8, 0), 0);
  return out;
}

TEST(PngCodec, RoundTripKeepsSizeFormatAndEveryByte) {
  struct Case {
    int w, h;
    PixelFormat format;
  };
  // The sides are unequal in most cases, so swapped width and height would show. A 23 pixel RGB24
  // row takes 69 bytes, not a multiple of 4, which would expose row padding.
  const Case cases[] = {{37, 23, PixelFormat::RGBA32},
                        {23, 37, PixelFormat::RGB24},
                        {1, 1, PixelFormat::RGBA32},
                        {64, 1, PixelFormat::RGB24}};
  unsigned seed = 1;
  for (const Case& c : cases) {
    const Texture original = random_texture(c.w, c.h, c.format, seed++);
    Result<std::vector<uint8_t>> png = encode_png(original);
    ASSERT_TRUE(png.ok()) << png.error().message;

    // Starts with another size and the opposite format, so the checks below pass only if the
    // decode replaces both.
    Texture decoded(5, 5,
                    c.format == PixelFormat::RGBA32 ? PixelFormat::RGB24 : PixelFormat::RGBA32);
    ASSERT_TRUE(decode_png(*png, decoded).ok());
    EXPECT_EQ(decoded.width(), c.w);
    EXPECT_EQ(decoded.height(), c.h);
    EXPECT_EQ(decoded.format(), c.format);
    EXPECT_EQ(bytes_of(decoded), bytes_of(original)) << c.w << "x" << c.h;
  }
}

TEST(PngCodec, DecodeFlipsSoThatPixelZeroZeroIsTheImagesBottomLeft) {
  Texture t;
  ASSERT_TRUE(decode_png(fixture("rgba_2x3.png"), t).ok());
  ASSERT_EQ(t.format(), PixelFormat::RGBA32);
  // The file lists its top row first: red, green(128) / blue(0), dark / near-black, near-white.
  EXPECT_EQ(t.get_pixel(0, 2), Color::from_bytes(255, 0, 0, 255));
  // The file's row 0 lands at y = 3 - 1 - 0 = 2. Partly transparent pixels keep their full colour:
  // green stays 255 at alpha 128.
  EXPECT_EQ(t.get_pixel(1, 2), Color::from_bytes(0, 255, 0, 128));
  // Even at alpha 0 the blue survives, so colours are neither premultiplied nor cleared.
  EXPECT_EQ(t.get_pixel(0, 1), Color::from_bytes(0, 0, 255, 0));
  EXPECT_EQ(t.get_pixel(1, 1), Color::from_bytes(10, 20, 30, 40));
  EXPECT_EQ(t.get_pixel(0, 0), Color::from_bytes(1, 2, 3, 255));
  EXPECT_EQ(t.get_pixel(1, 0), Color::from_bytes(250, 251, 252, 253));
}

TEST(PngCodec, EncodeWritesTheTextureTopRowFirst) {
  Texture t(1, 2);
  t.set_pixel(0, 0, {1, 0, 0, 1});  // bottom
  t.set_pixel(0, 1, {0, 0, 1, 1});  // top
  Result<std::vector<uint8_t>> png = encode_png(t);
  ASSERT_TRUE(png.ok());
  // The first four bytes are the file's top row, blue from y = 1; red from y = 0 follows.
  EXPECT_EQ(file_order_rgba(*png), (std::vector<uint8_t>{0, 0, 255, 255, 255, 0, 0, 255}));
}

TEST(PngCodec, DecodedFormatIsRgbOnlyForTruecolourWithoutTransparency) {
  struct Case {
    const char* file;
    PixelFormat format;
    int w, h;
    Color top_left, bottom_right;
  };
  // Grey and palette files give RGBA32 even when each pixel is opaque. A truecolour file gives
  // RGB24 unless it marks a colour as transparent, as rgb_trns_2x1.png does. Samples of 16, 4 and
  // 1 bits all have to arrive as 8-bit channels.
  const Case cases[] = {
      {"rgb_2x3.png", PixelFormat::RGB24, 2, 3, Color::from_bytes(255, 0, 0),
       Color::from_bytes(250, 251, 252)},
      {"rgb16_1x1.png", PixelFormat::RGB24, 1, 1, Color::from_bytes(0xAB, 0x12, 0xFF),
       Color::from_bytes(0xAB, 0x12, 0xFF)},
      {"rgb_trns_2x1.png", PixelFormat::RGBA32, 2, 1, Color::from_bytes(0, 0, 255, 0),
       Color::from_bytes(0, 255, 0, 255)},
      {"grey_2x2.png", PixelFormat::RGBA32, 2, 2, Color::from_bytes(0, 0, 0),
       Color::from_bytes(255, 255, 255)},
      {"grey_alpha_2x1.png", PixelFormat::RGBA32, 2, 1, Color::from_bytes(200, 200, 200, 100),
       Color::from_bytes(50, 50, 50, 0)},
      {"palette_trns_2x1.png", PixelFormat::RGBA32, 2, 1, Color::from_bytes(255, 0, 0, 255),
       Color::from_bytes(0, 0, 255, 0)},
      {"grey_1bit_8x1.png", PixelFormat::RGBA32, 8, 1, Color::from_bytes(255, 255, 255),
       Color::from_bytes(255, 255, 255)},
      {"palette_4bit_2x1.png", PixelFormat::RGBA32, 2, 1, Color::from_bytes(200, 100, 50),
       Color::from_bytes(10, 20, 30)},
  };
  for (const Case& c : cases) {
    Texture t;
    Result<void> r = decode_png(fixture(c.file), t);
    ASSERT_TRUE(r.ok()) << c.file << ": " << r.error().message;
    EXPECT_EQ(t.format(), c.format) << c.file;
    EXPECT_EQ(t.width(), c.w) << c.file;
    EXPECT_EQ(t.height(), c.h) << c.file;
    // After the flip, the file's top left pixel is at (0, h - 1) and its bottom right one at (w -
    // 1, 0).
    EXPECT_EQ(t.get_pixel(0, c.h - 1), c.top_left) << c.file;
    EXPECT_EQ(t.get_pixel(c.w - 1, 0), c.bottom_right) << c.file;
  }
}

TEST(PngCodec, BadInputFailsAndLeavesTheTextureExactlyAsItWas) {
  const char* files[] = {
      "empty.png", "not_png.png", "signature_only.png", "truncated_in_header.png",
      "truncated_in_idat.png", "bad_crc.png", "bad_deflate.png", "no_idat.png", "zero_width.png",
      "bad_color_type.png", "too_wide_5000x1.png", "too_tall_1x5000.png", "huge_header_2g.png",
      "huge_text_chunk.png",
      // Whole pixel data behind a damaged checksum, signature or header.
      "bad_idat_checksum.png", "bad_last_idat_checksum.png", "bad_iend_checksum.png",
      "bad_ihdr_checksum.png", "bad_adler32.png", "signature_first_byte.png",
      "signature_crlf_to_lf.png", "signature_lf_to_crlf.png", "bit_depth_zero.png",
      "bit_depth_3_truecolour.png", "color_type_1.png", "color_type_9.png", "no_iend.png"};
  for (const char* file : files) {
    // Built afresh for each file, so damage done by one failed decode cannot carry over into the
    // next case.
    Texture t = random_texture(3, 2, PixelFormat::RGB24, 7);
    t.set_filter(Filter::Point);
    const std::vector<uint8_t> before = bytes_of(t);
    // Reinitialising a texture raises its revision, so an equal revision also rules out a decode
    // that overwrote the texture and then put the old pixels back.
    const uint64_t revision = t.revision();

    Result<void> r = decode_png(fixture(file), t);
    ASSERT_FALSE(r.ok()) << file;
    EXPECT_FALSE(r.error().message.empty()) << file;
    EXPECT_EQ(t.width(), 3) << file;
    EXPECT_EQ(t.height(), 2) << file;
    EXPECT_EQ(t.format(), PixelFormat::RGB24) << file;
    EXPECT_EQ(t.revision(), revision) << file;
    EXPECT_EQ(t.filter(), Filter::Point) << file;
    EXPECT_EQ(bytes_of(t), before) << file;
  }
}

TEST(PngCodec, LargestAllowedSideDecodes) {
  // The same kind of file as too_wide_5000x1.png, at the limit: the size alone refuses the other.
  Texture t;
  ASSERT_TRUE(decode_png(fixture("max_side_4096x1.png"), t).ok());
  // Ties kMaxPngSide to the fixture's width of 4096; a change to the limit needs a new fixture
  // here.
  EXPECT_EQ(t.width(), kMaxPngSide);
  EXPECT_EQ(t.get_pixel(4095, 0), Color::from_bytes(7, 8, 9, 10));
}

TEST(PngCodec, EncodingAnEmptyTextureIsAnError) {
  EXPECT_FALSE(encode_png(Texture()).ok());
  // One zero side is enough to make the texture empty, whatever the other side is.
  EXPECT_FALSE(encode_png(Texture(0, 4)).ok());
}

// Taking a char[5] by reference lets only literals of four characters plus the terminator compile.
// The copy stops after four, so the terminator stays out of the type.
PngChunk chunk(const char (&type)[5], std::vector<uint8_t> data) {
  PngChunk c;
  std::copy(type, type + 4, c.type.begin());
  c.data = std::move(data);
  return c;
}

TEST(PngCodecChunks, PrivateChunksRoundTripInOrderAndOtherReadersSkipThem) {
  const Texture original = random_texture(9, 7, PixelFormat::RGBA32, 42);
  // Exactly the largest size allowed; the refusal test below goes one byte over.
  std::vector<uint8_t> big(kMaxPngChunkBytes, 0x5a);
  // Covers data with 0 and 255 bytes and a chunk with no data at all. The names are not in
  // alphabetical order, so a sorted result would fail.
  const std::vector<PngChunk> written = {chunk("tsOr", {1, 2, 3, 0, 255}), chunk("abCd", {}),
                                         chunk("zzZZ", big)};
  auto png = encode_png(original, written);
  ASSERT_TRUE(png.ok()) << png.error().message;

  Texture decoded;
  std::vector<PngChunk> read;
  ASSERT_TRUE(decode_png(*png, decoded, &read).ok());
  EXPECT_EQ(bytes_of(decoded), bytes_of(original));
  ASSERT_EQ(read.size(), written.size());
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].type, written[i].type) << i;
    EXPECT_EQ(read[i].data, written[i].data) << i;
  }
  // A reader that asks for no chunks, and libspng on its own, see the same picture.
  Texture plain;
  ASSERT_TRUE(decode_png(*png, plain).ok());
  EXPECT_EQ(bytes_of(plain), bytes_of(original));
  // Only the size is compared, 9 * 7 * 4 = 252 bytes, because the rows here come in the file's
  // order, top first.
  EXPECT_EQ(file_order_rgba(*png).size(), original.size_bytes());
}

TEST(PngCodecChunks, EncodeRefusesChunksThatAreNotPrivateOrTooLarge) {
  const Texture t = random_texture(2, 2, PixelFormat::RGB24, 3);
  // In PNG the case of each letter in a chunk name is a flag. tEXt has a capital second letter, so
  // it is public; TSOR is public and also critical; tsor has a small third letter, which the
  // standard reserves; ts0r contains a digit. The last name is fine, but its data is one byte too
  // long.
  const PngChunk refused[] = {chunk("tEXt", {1}), chunk("TSOR", {1}), chunk("tsor", {1}),
                              chunk("ts0r", {1}),
                              chunk("tsOr", std::vector<uint8_t>(kMaxPngChunkBytes + 1))};
  for (const PngChunk& c : refused)
    EXPECT_FALSE(encode_png(t, std::span(&c, 1)).ok())
        << std::string(c.type.begin(), c.type.end()) << " " << c.data.size();
}

TEST(PngCodecChunks, AFileWithoutChunksGivesNoneAndAFailedDecodeLeavesThemAlone) {
  auto png = encode_png(random_texture(3, 3, PixelFormat::RGBA32, 5));
  ASSERT_TRUE(png.ok());
  Texture t;
  // Filled beforehand, so the check shows that a successful decode clears old entries rather than
  // adding to them.
  std::vector<PngChunk> read = {chunk("xxXx", {9})};
  ASSERT_TRUE(decode_png(*png, t, &read).ok());
  EXPECT_TRUE(read.empty());

  read = {chunk("xxXx", {9})};
  // Half the file is cut away, so the decode fails after a good start. The entry put in just above
  // has to survive.
  std::vector<uint8_t> cut(png->begin(), png->begin() + static_cast<long>(png->size() / 2));
  EXPECT_FALSE(decode_png(cut, t, &read).ok());
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].data, std::vector<uint8_t>{9});
}

}  // namespace
}  // namespace engine
