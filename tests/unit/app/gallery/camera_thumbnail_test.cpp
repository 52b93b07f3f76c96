// SPDX-License-Identifier: Apache-2.0
// A camera picture's card thumbnail: whole-pixel blocks of the picture's own colours, corners
// cut round, and one thumbnail per picture while it is in use.
#include "app/gallery/camera_thumbnail.h"

#include <gtest/gtest.h>

#include <memory>

namespace tessera {
namespace {

// Checks cameraThumbnail against a generated square picture: its enlargement, its colours, its cut
// corners and the sharing of one result. The helper paints a colour that depends on the position,
// so a thumbnail pixel can be traced back to the source pixel it came from.
std::shared_ptr<engine::Texture> picture(int side) {
  auto t = std::make_shared<engine::Texture>(side, side, engine::PixelFormat::RGB24);
  // The casts wrap above 255, as 99 * 5 = 495 becomes 239, yet no two columns or rows share a
  // value at these sides, because 5x repeats only after 256 steps.
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      t->set_pixel(x, y, engine::Color::from_bytes(uint8_t(x * 5), uint8_t(y * 5), 77));
  return t;
}

TEST(CameraThumbnail, EachCellIsABlockOfWholePixelsAndTheCornersAreCut) {
  for (const int side : {50, 75, 100}) {
    const auto source = picture(side);
    const engine::Sprite thumb = cameraThumbnail(engine::Sprite::whole(source));
    const engine::Texture& t = *thumb.texture;
    ASSERT_EQ(t.width(), t.height());
    ASSERT_EQ(t.width() % side, 0) << "a whole factor";
    const int factor = t.width() / side;
    EXPECT_GE(t.width(), kThumbnailSide);
    EXPECT_EQ(t.filter(), engine::Filter::Point);
    // One pixel more than the corner's share of the width, so rounding down cannot leave a partly
    // cut pixel outside the excluded squares.
    const int margin = int(float(t.width()) * kThumbnailCorner) + 1;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) {
        // The thumbnail has 4 bytes a pixel and the RGB24 source 3. Integer division finds the
        // source pixel of a block: with a factor of 2, columns 6 and 7 both read column 3.
        const uint8_t* p = t.row(y) + std::size_t(x) * 4;
        const uint8_t* s = source->row(y / factor) + std::size_t(x / factor) * 3;
        // Colour is compared under the cut corners as well, so the cut may change nothing but
        // alpha.
        ASSERT_EQ(p[0], s[0]) << side << ": " << x << "," << y;
        ASSERT_EQ(p[1], s[1]) << side << ": " << x << "," << y;
        ASSERT_EQ(p[2], s[2]) << side << ": " << x << "," << y;
        const bool nearCorner =
            (x < margin || x >= t.width() - margin) && (y < margin || y >= t.height() - margin);
        if (!nearCorner) {
          ASSERT_EQ(p[3], 255) << "opaque away from the corners " << x << "," << y;
        }
      }
    for (const auto& [x, y] : {std::pair{0, 0},
                               {t.width() - 1, 0},
                               {0, t.height() - 1},
                               {t.width() - 1, t.height() - 1}})
      EXPECT_EQ(t.row(y)[std::size_t(x) * 4 + 3], 0) << "the corner " << x << "," << y;
  }
}

TEST(CameraThumbnail, OnePerPictureWhileInUse) {
  const auto source = picture(50);
  // Holding this sprite keeps the thumbnail in use, which the next comparison depends on.
  const engine::Sprite first = cameraThumbnail(engine::Sprite::whole(source));
  EXPECT_EQ(cameraThumbnail(engine::Sprite::whole(source)).texture, first.texture);
  // Same pixels in another texture: thumbnails are told apart by the texture object, not by its
  // content.
  const auto painted = picture(50);
  EXPECT_NE(cameraThumbnail(engine::Sprite::whole(painted)).texture, first.texture);
  EXPECT_FALSE(cameraThumbnail(engine::Sprite{}).texture) << "no picture, no thumbnail";
}

}  // namespace
}  // namespace tessera
