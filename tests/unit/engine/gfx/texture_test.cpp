// SPDX-License-Identifier: Apache-2.0
#include "engine/gfx/texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Checks how a Texture stores pixels: float colours become bytes, laid out row by row from the
// bottom with no padding. The tests write through set_pixel or fill and look at the result both as
// raw bytes and through get_pixel. They also cover access outside the texture and the revision
// counter, which pixel writes leave alone and apply raises.
TEST(Texture, ChannelsStoreRoundedClampedBytesAndReadBackAsByteOver255) {
  struct Case {
    float in;
    uint8_t byte;
  };
  // 0.5 * 255 = 127.5 rounds up to 128, and 0.2 * 255 is 51. NaN has to end as 0, and infinity
  // clamps to 255.
  const Case cases[] = {
      {0.0f, 0},  {1.0f, 255}, {0.5f, 128},        {0.2f, 51},
      {-0.3f, 0}, {1.7f, 255}, {std::nanf(""), 0}, {std::numeric_limits<float>::infinity(), 255}};
  for (const Case& c : cases) {
    Texture t(1, 1);
    t.set_pixel(0, 0, {c.in, c.in, c.in, c.in});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t.data()[i], c.byte) << "value " << c.in;
    // Reading gives the stored byte, not the value written: 0.5 comes back as 128 / 255, about
    // 0.502.
    EXPECT_EQ(t.get_pixel(0, 0).r, c.byte / 255.0f);
  }
}

TEST(Texture, PixelXYIsCellXPlusYTimesWidthFromTheBottomRow) {
  for (PixelFormat f : {PixelFormat::RGBA32, PixelFormat::RGB24}) {
    Texture t(3, 2, f);
    const int bpp = bytes_per_pixel(f);
    t.set_pixel(2, 1, {1, 0, 0, 1});
    t.set_pixel(1, 0, {0, 1, 0, 1});
    // Pixel (2, 1) is cell 5, so its red byte is at 20 in RGBA32 and at 15 in RGB24.
    EXPECT_EQ(t.data()[(2 + 1 * 3) * bpp], 255);
    // The added 1 steps from red to the green byte of pixel (1, 0).
    EXPECT_EQ(t.data()[(1 + 0 * 3) * bpp + 1], 255);
    EXPECT_EQ(t.row(1)[2 * bpp], 255);
    EXPECT_EQ(t.stride(), 3 * bpp);
    EXPECT_EQ(t.size_bytes(), size_t(3 * 2 * bpp));
  }
}

TEST(Texture, Rgb24DropsAlphaOnWriteAndReadsOpaque) {
  Texture t(2, 1, PixelFormat::RGB24);
  t.set_pixel(1, 0, {0.2f, 0.4f, 0.6f, 0.0f});
  EXPECT_EQ(t.get_pixel(1, 0), Color::from_bytes(51, 102, 153, 255));
  // A pixel never written in a new RGB24 texture reads as opaque black.
  EXPECT_EQ(t.get_pixel(0, 0), Color::black());
}

TEST(Texture, ReadsOutsideClampToTheEdgeAndWritesOutsideAreIgnored) {
  Texture t(2, 2);
  t.set_pixel(0, 0, Color::white());
  t.set_pixel(1, 1, {1, 0, 0, 1});
  const std::vector<uint8_t> before(t.data(), t.data() + t.size_bytes());
  // Without a range check, (2, 0) would work out to cell 2, which is pixel (0, 1). Comparing the
  // whole buffer catches such a stray write.
  for (auto [x, y] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 2}, {-5, 9}})
    t.set_pixel(x, y, {0, 0, 1, 1});
  EXPECT_EQ(std::vector<uint8_t>(t.data(), t.data() + t.size_bytes()), before);
  // (-3, -3) clamps to (0, 0) and (7, 7) to (1, 1). An empty texture has no edge to clamp to and
  // gives clear.
  EXPECT_EQ(t.get_pixel(-3, -3), Color::white());
  EXPECT_EQ(t.get_pixel(7, 7), (Color{1, 0, 0, 1}));
  EXPECT_EQ(Texture().get_pixel(0, 0), Color::clear());
}

TEST(Texture, ApplyAndReinitializeBumpTheRevisionButPixelWritesDoNot) {
  Texture t(2, 2);
  const uint64_t r0 = t.revision();
  t.set_pixel(0, 0, Color::white());
  EXPECT_EQ(t.revision(), r0);
  t.apply();
  EXPECT_GT(t.revision(), r0);

  const uint64_t r1 = t.revision();
  t.reinitialize(3, 1, PixelFormat::RGB24);
  EXPECT_GT(t.revision(), r1);
  EXPECT_EQ(t.width(), 3);
  EXPECT_EQ(t.height(), 1);
  EXPECT_EQ(t.format(), PixelFormat::RGB24);
  // RGB24 takes 3 bytes a pixel: 3 * 1 * 3 = 9. The resize below keeps that format, so 1 * 4 * 3 =
  // 12.
  EXPECT_EQ(t.size_bytes(), 9u);
  EXPECT_EQ(t.get_pixel(0, 0), Color::black());

  t.resize(1, 4);
  EXPECT_EQ(t.format(), PixelFormat::RGB24);
  EXPECT_EQ(t.size_bytes(), 12u);
  // A negative side gives an empty texture.
  EXPECT_TRUE(Texture(-2, 5).empty());
}

TEST(Texture, FillSetsEveryPixel) {
  Texture t(3, 4);
  t.fill({0.2f, 0.4f, 0.6f, 0.8f});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(t.get_pixel(x, y), Color::from_bytes(51, 102, 153, 204)) << x << "," << y;
}

}  // namespace
}  // namespace engine
