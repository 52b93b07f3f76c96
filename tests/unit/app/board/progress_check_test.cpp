// SPDX-License-Identifier: Apache-2.0
#include "app/board/progress_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "app/board/board_colors.h"

namespace tessera {
namespace {

using engine::Color;
using engine::Texture;

// 3 x 2: a colour off the tenths, a half-transparent one, pure blue; row 1 has two cells
// without a number (alpha 0.2 and 0.49) and one more blue.
Texture picture() {
  Texture t(3, 2);
  t.set_pixel(0, 0, {0.84f, 0.12f, 0.5f, 1});
  // An alpha of 0.7 is enough for a number, so this cell can be painted, and its paint keeps the
  // partial alpha.
  t.set_pixel(1, 0, {0.3f, 0.6f, 0.9f, 0.7f});
  t.set_pixel(2, 0, {0, 0, 1, 1});
  t.set_pixel(0, 1, {1, 0, 0, 0.2f});
  // Just under the limit for a numbered cell, so that a slightly lower kNumberedAlpha would show
  // up in the cases.
  t.set_pixel(1, 1, {0, 1, 0, 0.49f});
  t.set_pixel(2, 1, {0, 0, 1, 1});
  return t;
}

// The colour layer as the board leaves it with every numbered cell painted: the rounded
// colours, and white under the cells without a number.
Texture paintedAll() {
  const Texture p = picture();
  Texture t(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      const Color c = p.get_pixel(x, y);
      // The same threshold decides here which cells have numbers, so the expected layer follows
      // kNumberedAlpha if it changes.
      t.set_pixel(x, y, c.a < kNumberedAlpha ? Color::white() : roundColor(c));
    }
  return t;
}

struct CheckCase {
  const char* name;
  // A function rather than a texture, so each layer is built inside the test that uses it.
  std::function<Texture()> progress;
  bool valid;
  friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

// paintedAll() with one pixel's bytes replaced.
std::function<Texture()> paintedWith(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  // The arguments are captured by value because the returned function runs after paintedWith() has
  // ended.
  return [=] {
    Texture t = paintedAll();
    // Four bytes a pixel, row after row: (2, 1) in a layer 3 wide starts at byte (2 + 1 * 3) * 4 =
    // 20. Writing bytes gives exact values such as 254, with no conversion from float.
    uint8_t* px = t.data() + (x + y * t.width()) * 4;
    px[0] = r, px[1] = g, px[2] = b, px[3] = a;
    return t;
  };
}

class ProgressCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ProgressCheck, AcceptsOnlyWhatTheBoardWrites) {
  const CheckCase& c = GetParam();
  const auto result = checkProgress(c.progress(), picture());
  // The message is read only on failure, as a good result has no error to ask for.
  EXPECT_EQ(result.ok(), c.valid) << (result.ok() ? "" : result.error().message);
  if (!result.ok()) {
    EXPECT_FALSE(result.error().message.empty());
  }
}

// A numbered cell may be transparent or hold its rounded colour with the picture's alpha; a cell
// without a number may be transparent or opaque white. Each refused layer of the right size and
// format breaks this in at least one cell, some by a single byte.
INSTANTIATE_TEST_SUITE_P(
    Layers, ProgressCheck,
    ::testing::Values(
        CheckCase{"NothingPainted", [] { return Texture(3, 2); }, true},
        CheckCase{"EverythingPainted", paintedAll, true},
        CheckCase{"SomeCellsPainted",
                  [] {
                    Texture t = paintedAll();
                    // Clears one numbered cell in each row, so painted and unpainted cells stand
                    // side by side.
                    t.set_pixel(0, 0, Color::clear());
                    t.set_pixel(2, 1, Color::clear());
                    return t;
                  },
                  true},
        // A transparent pixel is unpainted whatever colour an encoder left in it.
        CheckCase{"TransparentWithColourBytes", paintedWith(1, 0, 200, 10, 30, 0), true},
        CheckCase{"UnnumberedCellLeftTransparent", paintedWith(0, 1, 0, 0, 0, 0), true},
        CheckCase{"PicturesOwnColoursUnrounded",
                  [] {
                    Texture t = paintedAll();
                    // 0.84 and 0.12 are off the tenths, so this differs from what roundColor()
                    // gives even though it is the picture's own colour.
                    t.set_pixel(0, 0, {0.84f, 0.12f, 0.5f, 1});
                    return t;
                  },
                  false},
        CheckCase{"RoundedColourOneByteOff", paintedWith(2, 0, 0, 0, 254, 255), false},
        CheckCase{"PaintedOpaqueWhereTheColourIsHalfTransparent",
                  paintedWith(1, 0, 77, 153, 230, 255), false},
        CheckCase{"WhiteOnANumberedCell", paintedWith(2, 1, 255, 255, 255, 255), false},
        CheckCase{"NearlyOpaqueWhiteOnAnUnnumberedCell", paintedWith(1, 1, 255, 255, 255, 254),
                  false},
        CheckCase{"ColourOnAnUnnumberedCell", paintedWith(0, 1, 255, 0, 0, 255), false},
        CheckCase{"AnotherPicturesColours",
                  [] {
                    Texture t(3, 2);
                    // Opaque green is neither white nor the colour of a numbered cell here.
                    t.fill({0, 0.6f, 0, 1});
                    return t;
                  },
                  false},
        CheckCase{"NoAlphaChannel",
                  [] {
                    Texture t(3, 2, engine::PixelFormat::RGB24);
                    t.fill({0, 0, 1, 1});
                    return t;
                  },
                  false},
        CheckCase{"Wider", [] { return Texture(4, 2); }, false},
        CheckCase{"Lower", [] { return Texture(3, 1); }, false},
        CheckCase{"Empty", [] { return Texture(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressCheckPicture, AnEmptyPictureHasNoProgress) {
  // Both textures have the same size, so comparing sizes is not enough to refuse them.
  EXPECT_FALSE(checkProgress(Texture(), Texture()).ok());
}

}  // namespace
}  // namespace tessera
