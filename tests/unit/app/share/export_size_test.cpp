// SPDX-License-Identifier: Apache-2.0
// Pictures leave the app scaled up by a whole number, cells as hard-edged blocks.
#include "app/share/export_size.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessera::share {
namespace {

// Checks how pictures are enlarged for export: the choice of the whole-number scale, the pixel
// blocks it produces, and the two cases that pass through unscaled, a picture already large enough
// and an empty one. For 40 x 42 the scale is 25, as 42 * 24 = 1008 falls short of 1024 and 42 * 25
// = 1050 reaches it.
TEST(ExportSize, TheScaleIsTheSmallestWholeNumberReaching1024OnTheLongerSide) {
  const struct {
    int w, h, scale;
  } cases[] = {{40, 42, 25}, {42, 40, 25}, {100, 100, 11}, {50, 75, 14}, {1, 1, 1024}, {1024, 3, 1},
               {512, 10, 2}, {513, 10, 2}, {2000, 9, 1},   {0, 0, 1},    {-5, 0, 1}};
  for (const auto& c : cases) {
    const int scale = exportScale(c.w, c.h);
    EXPECT_EQ(scale, c.scale) << c.w << " x " << c.h;
    // Empty and negative sizes get scale 1, which cannot reach the long side, so they skip this
    // check.
    if (c.w > 0) {
      EXPECT_GE(std::max(c.w, c.h) * scale, kExportLongSide) << c.w << " x " << c.h;
    }
  }
}

TEST(ExportSize, EachPixelBecomesABlockOfItsOwnColourWithNothingBlended) {
  for (const engine::PixelFormat format :
       {engine::PixelFormat::RGBA32, engine::PixelFormat::RGB24}) {
    engine::Texture picture(3, 2, format);
    const engine::Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 0.5f}, {0, 0, 1, 1},
                                     {1, 1, 1, 1}, {0, 0, 0, 1},    {0.2f, 0.4f, 0.6f, 0}};
    // Fills row by row: k = 4 lands on x 1, y 1.
    for (int k = 0; k < 6; ++k) picture.set_pixel(k % 3, k / 3, colours[k]);
    const engine::Texture big = scaledUp(picture, 5);
    ASSERT_EQ(big.width(), 15);
    ASSERT_EQ(big.height(), 10);
    EXPECT_EQ(big.format(), format);
    EXPECT_EQ(big.filter(), engine::Filter::Point);
    for (int y = 0; y < big.height(); ++y)
      for (int x = 0; x < big.width(); ++x)
        ASSERT_EQ(big.get_pixel(x, y), picture.get_pixel(x / 5, y / 5)) << x << "," << y;
  }
  const engine::Texture same = exportPicture(engine::Texture(1024, 600));
  EXPECT_EQ(same.width(), 1024) << "large enough already: left as it is";
  EXPECT_TRUE(exportPicture(engine::Texture()).empty());
}

}  // namespace
}  // namespace tessera::share
