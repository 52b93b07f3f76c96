// SPDX-License-Identifier: Apache-2.0
// Photos read as people's cameras write them: JPEG, PNG and WebP, turned upright by their EXIF
// orientation, scaled down when large, transparency over white, and clear errors otherwise.
#include "backends/desktop/media/ffmpeg_photo_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "backends/desktop/files/atomic_file.h"
#include "backends/desktop/media/exif_orientation.h"
#include "backends/desktop/media/ffmpeg_handles.h"
#include "backends/desktop/media/jpeg_segments.h"
#include "engine/gfx/png_codec.h"
#include "tests/unit/desktop/files/temp_dir.h"
#include "tests/unit/test_names.h"

namespace desktop {
namespace {

const std::filesystem::path kPhotos = std::filesystem::path(TESSERA_FIXTURES) / "photo";

enum Q { R, G, B, W };  // the quadrants' colours: red, green, blue, white

// The colour nearest to a pixel (JPEG moves colours a little).
Q nearest(engine::Color c) {
  if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) return W;
  if (c.r > c.g && c.r > c.b) return R;
  return c.g > c.b ? G : B;
}

struct Upright {
  const char* file;
  int orientation;
  int width, height;
  Q topLeft, topRight, bottomLeft, bottomRight;
  friend void PrintTo(const Upright& c, std::ostream* os) { *os << c.file; }
};

class Orientations : public ::testing::TestWithParam<Upright> {};

// Stored as red, green over blue, white; each orientation tag turns and mirrors it.
TEST_P(Orientations, TurnThePhotoUpright) {
  const Upright& u = GetParam();
  const auto bytes = read_file(kPhotos / u.file);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(exif_orientation(*bytes), u.orientation);

  FfmpegPhotoReader reader;
  auto photo = reader.read(kPhotos / u.file);
  ASSERT_TRUE(photo) << photo.error().message;
  const engine::Texture& t = *photo.value();
  ASSERT_EQ(t.format(), engine::PixelFormat::RGB24);
  ASSERT_EQ(t.width(), u.width);
  ASSERT_EQ(t.height(), u.height);
  // Texture rows count from the bottom; probe a few pixels in from each corner.
  const int l = 3, r = t.width() - 4, top = t.height() - 4, bottom = 3;
  EXPECT_EQ(nearest(t.get_pixel(l, top)), u.topLeft);
  EXPECT_EQ(nearest(t.get_pixel(r, top)), u.topRight);
  EXPECT_EQ(nearest(t.get_pixel(l, bottom)), u.bottomLeft);
  EXPECT_EQ(nearest(t.get_pixel(r, bottom)), u.bottomRight);
}

INSTANTIATE_TEST_SUITE_P(Exif, Orientations,
                         ::testing::Values(Upright{"quadrants_o1.jpg", 1, 60, 40, R, G, B, W},
                                           Upright{"quadrants_o2.jpg", 2, 60, 40, G, R, W, B},
                                           Upright{"quadrants_o3.jpg", 3, 60, 40, W, B, G, R},
                                           Upright{"quadrants_o4.jpg", 4, 60, 40, B, W, R, G},
                                           Upright{"quadrants_o5.jpg", 5, 40, 60, R, B, G, W},
                                           Upright{"quadrants_o6.jpg", 6, 40, 60, B, R, W, G},
                                           Upright{"quadrants_o7.jpg", 7, 40, 60, W, G, B, R},
                                           Upright{"quadrants_o8.jpg", 8, 40, 60, G, W, R, B},
                                           Upright{"quadrants_o6.png", 6, 40, 60, B, R, W, G},
                                           Upright{"quadrants_o8.webp", 8, 40, 60, G, W, R, B}),
                         [](const auto& info) {
                           return ::test::case_name(info.index, info.param.file);
                         });

TEST(PhotoReader, ReadsACameraSizedPhotoAsItIs) {
  FfmpegPhotoReader reader;
  auto photo = reader.read(kPhotos / "photo.jpg");
  ASSERT_TRUE(photo) << photo.error().message;
  EXPECT_EQ(photo.value()->width(), 640);
  EXPECT_EQ(photo.value()->height(), 480);
  // The sky is at the top and blue, the grass at the bottom and green.
  const engine::Color sky = photo.value()->get_pixel(100, 470);
  const engine::Color grass = photo.value()->get_pixel(320, 10);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(grass.g, grass.r);
  EXPECT_GT(grass.g, grass.b);
}

TEST(PhotoReader, PutsTransparencyOverWhite) {
  FfmpegPhotoReader reader;
  auto photo = reader.read(kPhotos / "half_clear.png");
  ASSERT_TRUE(photo) << photo.error().message;
  EXPECT_EQ(photo.value()->get_pixel(0, 0), engine::Color::white());
  EXPECT_EQ(photo.value()->get_pixel(3, 1), engine::Color::black());
}

TEST(PhotoReader, ScalesALargePhotoDownToTheLongestSideAllowed) {
  TempDir dir;
  engine::Texture big(2560, 1000, engine::PixelFormat::RGB24);
  big.fill({0.2f, 0.4f, 0.6f, 1});
  auto png = engine::encode_png(big);
  ASSERT_TRUE(png);
  ASSERT_TRUE(write_file_atomically(dir / "big.png", png.value()));
  FfmpegPhotoReader reader;
  auto photo = reader.read(dir / "big.png");
  ASSERT_TRUE(photo) << photo.error().message;
  EXPECT_EQ(photo.value()->width(), engine::PhotoReader::kMaxSide);
  EXPECT_EQ(photo.value()->height(), 500);
  const engine::Color c = photo.value()->get_pixel(640, 250);
  EXPECT_NEAR(c.g, 0.4f, 0.01f) << "averaging keeps a flat colour";
}

// A w x h JPEG of the four quadrants (red, green / blue, white), from FFmpeg's encoder.
std::vector<uint8_t> quadrantsJpeg(int w, int h) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
  if (!codec) return {};
  std::unique_ptr<AVCodecContext, CodecFreer> enc(avcodec_alloc_context3(codec));
  std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
  std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
  if (!enc || !frame || !packet) return {};
  enc->width = w;
  enc->height = h;
  enc->pix_fmt = AV_PIX_FMT_YUVJ420P;
  enc->time_base = {1, 25};
  frame->format = enc->pix_fmt;
  frame->width = w;
  frame->height = h;
  if (avcodec_open2(enc.get(), codec, nullptr) < 0 || av_frame_get_buffer(frame.get(), 0) < 0)
    return {};
  // Full-range BT.601 of red, green, blue and white.
  constexpr uint8_t kYuv[4][3] = {{76, 85, 255}, {150, 44, 21}, {29, 255, 107}, {255, 128, 128}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto& c = kYuv[(y >= h / 2) * 2 + (x >= w / 2)];
      frame->data[0][y * frame->linesize[0] + x] = c[0];
      frame->data[1][y / 2 * frame->linesize[1] + x / 2] = c[1];
      frame->data[2][y / 2 * frame->linesize[2] + x / 2] = c[2];
    }
  if (avcodec_send_frame(enc.get(), frame.get()) < 0 ||
      avcodec_send_frame(enc.get(), nullptr) < 0 ||
      avcodec_receive_packet(enc.get(), packet.get()) < 0)
    return {};
  return {packet->data, packet->data + packet->size};
}

// A photo of twice the longest side read or more is decoded at a reduced size: what comes out
// is the same picture at the longest side allowed.
TEST(PhotoReader, ALargeJpegIsDecodedSmallerAndScaledToTheLongestSideAllowed) {
  TempDir dir;
  for (const auto& [w, h] : {std::pair{2600, 1400}, {1400, 5200}}) {
    const auto jpeg = quadrantsJpeg(w, h);
    ASSERT_FALSE(jpeg.empty());
    const auto size = jpeg_frame_size(jpeg);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, w);
    EXPECT_EQ(size->height, h);
    ASSERT_TRUE(write_file_atomically(dir / "large.jpg", jpeg));
    FfmpegPhotoReader reader;
    auto photo = reader.read(dir / "large.jpg");
    ASSERT_TRUE(photo) << photo.error().message;
    const engine::Texture& t = *photo.value();
    const double k = double(engine::PhotoReader::kMaxSide) / std::max(w, h);
    EXPECT_EQ(t.width(), int(std::lround(w * k)));
    EXPECT_EQ(t.height(), int(std::lround(h * k)));
    // Rows are bottom first: the top quadrants are at the higher rows.
    const int qx = t.width() / 4, qy = t.height() / 4;
    EXPECT_EQ(nearest(t.get_pixel(qx, 3 * qy)), R);
    EXPECT_EQ(nearest(t.get_pixel(3 * qx, 3 * qy)), G);
    EXPECT_EQ(nearest(t.get_pixel(qx, qy)), B);
    EXPECT_EQ(nearest(t.get_pixel(3 * qx, qy)), W);
  }
}

TEST(JpegSegments, TheFrameSizeIsReadWhereThereIsOneAndOnlyThere) {
  const auto photo = read_file(kPhotos / "photo.jpg");
  ASSERT_TRUE(photo);
  const auto size = jpeg_frame_size(*photo);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 640);
  EXPECT_EQ(size->height, 480);
  // Cut before the frame header, or with its length damaged: no size, and no read past the end.
  for (std::size_t n = 0; n < 40; ++n) EXPECT_FALSE(jpeg_frame_size({photo->data(), n})) << n;
  const auto text = read_file(kPhotos / "not_a_photo.jpg");
  ASSERT_TRUE(text);
  EXPECT_FALSE(jpeg_frame_size(*text));
}

struct Refused {
  const char* file;
  const char* message;
  friend void PrintTo(const Refused& c, std::ostream* os) {
    *os << (*c.file ? c.file : "the fixture folder");
  }
};

class RefusedFiles : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedFiles, SayWhy) {
  FfmpegPhotoReader reader;
  auto photo = reader.read(kPhotos / GetParam().file);
  ASSERT_FALSE(photo);
  EXPECT_EQ(photo.error().message.rfind(GetParam().message, 0), 0u) << photo.error().message;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, RefusedFiles,
    ::testing::Values(Refused{"not_a_photo.jpg", "not_a_photo.jpg is not a JPEG, PNG or WebP"},
                      Refused{"truncated.jpg", "cannot decode truncated.jpg"},
                      Refused{"missing.jpg", "cannot read missing.jpg"},
                      Refused{"", "cannot read"}),  // the fixture folder itself
    [](const auto& info) {
      return ::test::case_name(info.index, *info.param.file ? info.param.file : "folder");
    });

TEST(ExifOrientation, DamagedDataReadsAsStoredAtEveryLength) {
  const auto bytes = read_file(kPhotos / "quadrants_o6.jpg");
  ASSERT_TRUE(bytes);
  // Every prefix of the file, and the file with each header byte flipped: no read goes past
  // the data, and the answer is always an orientation.
  for (std::size_t n = 0; n <= std::min<std::size_t>(bytes->size(), 400); ++n) {
    const int o = exif_orientation({bytes->data(), n});
    ASSERT_GE(o, 1);
    ASSERT_LE(o, 8);
  }
  for (std::size_t i = 0; i < std::min<std::size_t>(bytes->size(), 200); ++i) {
    std::vector<uint8_t> damaged = *bytes;
    damaged[i] ^= 0xFF;
    const int o = exif_orientation(damaged);
    ASSERT_GE(o, 1);
    ASSERT_LE(o, 8);
  }
}

TEST(ExifOrientation, ReadsBothByteOrdersAndRefusesOddValues) {
  // IFD0 at 8 with one entry: tag 0x0112, SHORT, count 1, value.
  const std::vector<uint8_t> motorola = {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12,
                                         0,   3,   0, 0,  0, 1, 0, 6, 0, 0, 0,    0};
  const std::vector<uint8_t> intel = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01,
                                      3,   0,   1,  0, 0, 0, 8, 0, 0, 0, 0,    0};
  EXPECT_EQ(tiff_orientation(motorola), 6);
  EXPECT_EQ(tiff_orientation(intel), 8);
  std::vector<uint8_t> nine = intel;
  nine[18] = 9;
  EXPECT_EQ(tiff_orientation(nine), 1);
  std::vector<uint8_t> longType = intel;
  longType[12] = 4;
  EXPECT_EQ(tiff_orientation(longType), 1);
  std::vector<uint8_t> farIfd = intel;
  farIfd[4] = 200;
  EXPECT_EQ(tiff_orientation(farIfd), 1);
}

}  // namespace
}  // namespace desktop
