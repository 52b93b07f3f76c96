// SPDX-License-Identifier: Apache-2.0
// The picture size, the centre-point samples, the grey, and the square read through the
// rotation table.
#include "app/capture/pixelation.h"

#include <gtest/gtest.h>

#include <ostream>

#include <set>
#include <string>

#include "app/capture/camera_square.h"
#include "tests/unit/app/doubles/scripted_camera.h"
#include "tests/unit/test_names.h"

namespace tessera {
namespace {

using testing::labelledFrame;

// One slider case: t is the slider position between the sizes min and max, and side is the picture
// size expected for it.
struct SizeCase {
  int32_t min, max;
  float t;
  int32_t side;
  // GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown
  // as the raw bytes of the struct.
  friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << "t = " << c.t; }
};

class PictureSizes : public ::testing::TestWithParam<SizeCase> {};

// The size is min + (max - min) * t with the fraction cut off: 50 + 50 * 0.99 = 99.5 gives 99, and
// 10 + 10 * 0.55 = 15.5 gives 15. Positions outside 0 to 1 are held at the ends, so -2 gives 50
// and 7 gives 100.
TEST_P(PictureSizes, TruncateTowardZero) {
  const SizeCase& c = GetParam();
  EXPECT_EQ(pictureSizeFor(c.min, c.max, c.t), c.side);
}

INSTANTIATE_TEST_SUITE_P(Slider, PictureSizes,
                         ::testing::Values(SizeCase{50, 100, 0, 50}, SizeCase{50, 100, 0.5f, 75},
                                           SizeCase{50, 100, 0.99f, 99},  // not 100
                                           SizeCase{50, 100, 1, 100},
                                           SizeCase{50, 100, 0.509f, 75},  // 75.45
                                           SizeCase{50, 100, -2, 50}, SizeCase{50, 100, 7, 100},
                                           SizeCase{10, 20, 0.55f, 15}),
                         [](const auto& info) {
                           // std::to_string writes a dot, and a minus sign for -2, which
                           // GoogleTest does not accept in a test name, so the text goes through
                           // case_name together with the index.
                           return ::test::case_name(info.index, std::to_string(info.param.t));
                         });

TEST(Sampling, AFrameSmallerThanThePictureRepeatsPixelsAndStaysInside) {
  // S = 48, P = 50: c = 0.96, so two neighbouring cells share a pixel now and then.
  std::set<int> used;
  // Starts below the first valid index so that sample 0 passes the order check.
  int previous = -1;
  for (int i = 0; i < 50; ++i) {
    const int s = sampleIndex(i, 48, 50);
    ASSERT_GE(s, 0);
    ASSERT_LT(s, 48);
    EXPECT_GE(s, previous) << "samples run in order";
    previous = s;
    used.insert(s);
  }
  // The ends by hand: floor(0.48) = 0 and floor(0.48 + 0.96 * 49) = floor(47.52) = 47, so the
  // first and the last pixel are both reached.
  EXPECT_EQ(sampleIndex(0, 48, 50), 0);
  EXPECT_EQ(sampleIndex(49, 48, 50), 47);
  EXPECT_LT(used.size(), 50u) << "some pixel is sampled twice";
}

TEST(Sampling, TakesTheCentreOfEachCell) {
  // S = 480, P = 100: cell i covers 4.8 pixels and samples floor(2.4 + 4.8 i).
  EXPECT_EQ(sampleIndex(0, 480, 100), 2);
  // 2.4 + 4.8 = 7.2 gives 7; further on, cell 50 has 242.4 and cell 99 has 477.6, which stays
  // below 480.
  EXPECT_EQ(sampleIndex(1, 480, 100), 7);
  EXPECT_EQ(sampleIndex(50, 480, 100), 242);
  EXPECT_EQ(sampleIndex(99, 480, 100), 477);
  // Equal sizes sample every pixel once.
  for (int i = 0; i < 75; ++i) EXPECT_EQ(sampleIndex(i, 75, 75), i);
}

TEST(Grey, UsesTheBt601Weights) {
  EXPECT_FLOAT_EQ(luma({1, 0, 0, 1}), 0.299f);
  EXPECT_FLOAT_EQ(luma({0, 1, 0, 1}), 0.587f);
  EXPECT_FLOAT_EQ(luma({0, 0, 1, 1}), 0.114f);
  // Bytes round to the nearest value, unlike the picture size, which is cut off: 149.685 becomes
  // 150.
  EXPECT_EQ(greyByte(255, 0, 0), 76);   // 76.245
  EXPECT_EQ(greyByte(0, 255, 0), 150);  // 149.685
  EXPECT_EQ(greyByte(0, 0, 255), 29);   // 29.07
  EXPECT_EQ(greyByte(255, 255, 255), 255);
  EXPECT_EQ(greyByte(0, 0, 0), 0);
  // The grey taken from bytes must agree with the one taken through float colours: 2.99 + 117.4 +
  // 10.26 = 130.65, so both give 131.
  EXPECT_EQ(greyByte(10, 200, 90), engine::to_byte(luma(engine::Color::from_bytes(10, 200, 90))));
}

TEST(Grey, TheDisplayIsTheGreyOfEachSampleOpaque) {
  // The labelled frame carries its column in red and its row in green, with 90 as the blue here,
  // so the expected grey can be worked out from the sample position alone.
  const CameraSquare square(labelledFrame(8, 8, 90), 0);
  engine::Texture display;
  drawGrey(square, 4, display);
  ASSERT_EQ(display.width(), 4);
  ASSERT_EQ(display.format(), engine::PixelFormat::RGB24);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Eight pixels over four cells sample floor(1 + 2x), that is 1, 3, 5 and 7.
      const int sx = sampleIndex(x, 8, 4), sy = sampleIndex(y, 8, 4);
      const uint8_t g = greyByte(uint8_t(sx), uint8_t(sy), 90);
      const uint8_t* p = display.row(y) + x * 3;
      EXPECT_EQ(p[0], g);
      EXPECT_EQ(p[1], g);
      EXPECT_EQ(p[2], g);
    }
}

// Square position (x, y) of a 4 x 3 frame (S = 3) read at each rotation: the labelled pixel
// says which frame pixel it came from.
struct Turn {
  int angle;
  // Expected frame column and row for square position (x, y), where last is S - 1. Plain function
  // pointers are enough because the lambdas in the table capture nothing.
  int (*column)(int x, int y, int last);
  int (*row)(int x, int y, int last);
  friend void PrintTo(const Turn& c, std::ostream* os) { *os << c.angle << " degrees"; }
};

class Rotations : public ::testing::TestWithParam<Turn> {};

TEST_P(Rotations, ReadTheBottomLeftSquareUpright) {
  const Turn& t = GetParam();
  const CameraSquare square(labelledFrame(4, 3), t.angle);
  // The square's side is the shorter side of the 4 x 3 frame.
  ASSERT_EQ(square.size(), 3);
  const int last = 2;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      const engine::Color c = square.at(x, y);
      EXPECT_EQ(engine::to_byte(c.r), t.column(x, y, last)) << x << "," << y;
      EXPECT_EQ(engine::to_byte(c.g), t.row(x, y, last)) << x << "," << y;
      EXPECT_EQ(c.a, 1);
    }
  // Column 3 lies outside the square and is never read.
  engine::Texture picture;
  // With as many cells as square pixels, each pixel is sampled once. The first of the four RGBA32
  // bytes is red, the frame column, so a 3 there would mean a read outside the square.
  drawColour(square, 3, picture);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_LT(picture.row(y)[x * 4], 3);
}

// With last = 2, a turn of 90 reads square (0, 0) from column 2, row 0, and square (2, 0) from
// column 2, row 2. A turn of 270 reads (0, 0) from column 0, row 2.
INSTANTIATE_TEST_SUITE_P(
    Table, Rotations,
    ::testing::Values(
        Turn{0, [](int x, int, int) { return x; }, [](int, int y, int) { return y; }},
        Turn{90, [](int, int y, int l) { return l - y; }, [](int x, int, int) { return x; }},
        Turn{180, [](int x, int, int l) { return l - x; }, [](int, int y, int l) { return l - y; }},
        Turn{270, [](int, int y, int) { return y; }, [](int x, int, int l) { return l - x; }}),
    [](const auto& info) {
      std::string name = "r";  // appended, not "r" + ...: GCC 12 warns wrongly on that at -O2
      name += std::to_string(info.param.angle);
      return name;
    });

TEST(Rotations, NinetyPutsTheFramesBottomRightAtTheOrigin) {
  const CameraSquare square(labelledFrame(5, 5), 90);
  // The 90 degree rule on a larger square: column = last - y = 4 and row = x = 0.
  const CameraSquare::Pixel p = square.source(0, 0);
  EXPECT_EQ(p.column, 4);
  EXPECT_EQ(p.row, 0);
}

TEST(Rotations, AnglesRoundToQuarterTurnsAndOthersDoNotTurn) {
  // The angle is divided by 90 and rounded: 89 / 90 is nearest to 1. The ties below show the even
  // rule, as 0.5 goes to 0 and 1.5 goes to 2, hence 180.
  EXPECT_EQ(uprightRotation(89), 90);
  EXPECT_EQ(uprightRotation(45), 0);  // halves to even
  EXPECT_EQ(uprightRotation(135), 180);
  EXPECT_EQ(uprightRotation(-90), -90);
  // Read as 270, position (1, 0) would come from column y = 0; getting 1 shows that -90 is not
  // folded into the table's range.
  const CameraSquare negative(labelledFrame(3, 3), -90);
  EXPECT_EQ(engine::to_byte(negative.at(1, 0).r), 1) << "-90 reads as it is";
  const CameraSquare full(labelledFrame(3, 3), 450);
  EXPECT_EQ(engine::to_byte(full.at(2, 0).r), 2) << "450 reads as it is";
}

TEST(Sampling, EveryRotationSamplesWhatTheSquareHoldsAtTheCellCentre) {
  for (const int angle : {0, 90, 180, 270}) {
    // A 7 x 6 frame gives S = 6, so four cells sample floor(0.75 + 1.5 i): 0, 2, 3 and 5.
    const CameraSquare square(labelledFrame(7, 6, 5), angle);
    engine::Texture picture;
    drawColour(square, 4, picture);
    ASSERT_EQ(picture.format(), engine::PixelFormat::RGBA32);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        // Reading single pixels through at() is the reference that the whole drawn picture must
        // match at each angle.
        const engine::Color want = square.at(sampleIndex(x, 6, 4), sampleIndex(y, 6, 4));
        EXPECT_EQ(picture.get_pixel(x, y), want) << "angle " << angle << " at " << x << "," << y;
      }
  }
}

TEST(Sampling, A640By480FrameUsesOnlyItsFirst480Columns) {
  auto frame = std::make_shared<engine::Texture>(640, 480, engine::PixelFormat::RGB24);
  const CameraSquare square(frame, 0);
  EXPECT_EQ(square.size(), 480);
  // The offsets count bytes, so dividing by the 3 bytes of an RGB24 pixel gives the column, and
  // dividing by the stride gives the row.
  const auto o = square.sampleOffsets(100);
  for (const std::size_t across : o.across) EXPECT_LT(across / 3, 480u);
  for (const std::size_t up : o.up) EXPECT_LT(up / frame->stride(), 480u);
}

}  // namespace
}  // namespace tessera
