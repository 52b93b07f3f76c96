// SPDX-License-Identifier: Apache-2.0
// The FFmpeg video encoder, read back through the FFmpeg video player.
#include "backends/desktop/media/ffmpeg_video_encoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "backends/desktop/media/ffmpeg_handles.h"
#include "backends/desktop/media/ffmpeg_video_player.h"
#include "tests/unit/desktop/files/temp_dir.h"
#include "tests/unit/test_names.h"

namespace desktop {
namespace {

const engine::Color kColours[] = {
    {1, 0, 0, 1}, {0, 0.6f, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0.2f, 0.2f, 0.2f, 1}};

// Frame n: 8 x 8 blocks of the colours above, shifted by n along the rows, so that every block
// edge is a hard edge between two colours.
engine::Texture frame(int n, engine::PixelFormat format) {
  engine::Texture t(64, 48, format);
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) t.set_pixel(x, y, kColours[(x / 8 + y / 8 + n) % 5]);
  return t;
}

void expectNear(engine::Color got, engine::Color want, const std::string& where) {
  EXPECT_NEAR(got.r, want.r, 0.08f) << where;
  EXPECT_NEAR(got.g, want.g, 0.08f) << where;
  EXPECT_NEAR(got.b, want.b, 0.08f) << where;
}

// What a player sees in the stream's header: its pixel format and profile.
struct StreamFormat {
  AVPixelFormat pixels = AV_PIX_FMT_NONE;
  int profile = FF_PROFILE_UNKNOWN;
};

StreamFormat streamFormat(const std::filesystem::path& file) {
  AVFormatContext* raw = nullptr;
  if (avformat_open_input(&raw, file.c_str(), nullptr, nullptr) < 0) return {};
  FormatPtr input(raw);
  if (avformat_find_stream_info(input.get(), nullptr) < 0 || input->nb_streams != 1) return {};
  const AVCodecParameters* p = input->streams[0]->codecpar;
  return {static_cast<AVPixelFormat>(p->format), p->profile};
}

struct CodecCase {
  const char* what;
  VideoCodecs codecs;
  const char* extension;
  int profile;  // what every player can decode
  friend void PrintTo(const CodecCase& c, std::ostream* os) { *os << c.what; }
};

class FfmpegVideoEncoder : public ::testing::TestWithParam<CodecCase> {};

TEST_P(FfmpegVideoEncoder, WritesFramesThatPlayBackSharpAndInOrder) {
  const CodecCase& c = GetParam();
  auto encoder = make_ffmpeg_video_encoder(c.codecs);
  auto kind = encoder->kind();
  ASSERT_TRUE(kind.ok()) << kind.error().message;
  EXPECT_EQ(kind->extension, c.extension);
  EXPECT_TRUE(kind->chroma_subsampled) << "4:2:0, which every player takes";

  TempDir dir;
  const auto file = dir / (std::string("clip.") + c.extension);
  ASSERT_TRUE(encoder->open(file, 64, 48, 30).ok());
  for (int n = 0; n < 3; ++n)
    ASSERT_TRUE(
        encoder
            ->add_frame(frame(n, n == 1 ? engine::PixelFormat::RGB24 : engine::PixelFormat::RGBA32))
            .ok());
  ASSERT_TRUE(encoder->finish().ok());
  const StreamFormat format = streamFormat(file);
  EXPECT_EQ(format.pixels, AV_PIX_FMT_YUV420P);
  EXPECT_EQ(format.profile, c.profile);

  auto player = make_ffmpeg_video_player();
  ASSERT_TRUE(player->open(file).ok());
  ASSERT_EQ(player->frame()->width(), 64);
  ASSERT_EQ(player->frame()->height(), 48);
  player->set_looping(false);
  player->set_looping(false);
  player->play();
  // A frame's time and a little: WebM keeps times in whole milliseconds (frame 2 at 67 ms).
  constexpr double kStep = 1.0 / 30 + 0.001;
  for (int n = 0; n < 3; ++n) {
    if (n > 0) {
      ASSERT_TRUE(player->advance(kStep)) << "frame " << n;
    }
    const engine::Texture want = frame(n, engine::PixelFormat::RGBA32);
    // The pixels on each side of a block edge keep their own block's colour, across columns
    // and across rows.
    const std::pair<int, int> points[] = {{7, 3},   {8, 3},   {31, 20}, {32, 20}, {55, 44},
                                          {56, 44}, {3, 23},  {3, 24},  {36, 7},  {36, 8},
                                          {60, 39}, {60, 40}, {20, 31}, {20, 32}};
    for (const auto& [x, y] : points)
      expectNear(
          player->frame()->get_pixel(x, y), want.get_pixel(x, y),
          "frame " + std::to_string(n) + " at " + std::to_string(x) + "," + std::to_string(y));
  }
  EXPECT_FALSE(player->advance(kStep)) << "three frames, no more";
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, FfmpegVideoEncoder,
    ::testing::Values(CodecCase{"H264 in MP4", VideoCodecs::Any, "mp4", FF_PROFILE_H264_HIGH},
                      CodecCase{"VP9 in WebM", VideoCodecs::Vp9, "webm", FF_PROFILE_VP9_0}),
    [](const auto& info) { return test::case_name(info.index, info.param.what); });

TEST(FfmpegVideoEncoderErrors, SayWhatIsWrong) {
  TempDir dir;
  auto encoder = make_ffmpeg_video_encoder();
  EXPECT_FALSE(encoder->add_frame(frame(0, engine::PixelFormat::RGBA32)).ok()) << "not open";
  EXPECT_FALSE(encoder->finish().ok()) << "not open";
  EXPECT_FALSE(encoder->open(dir / "missing/clip.mp4", 64, 48, 30).ok()) << "no such folder";
  EXPECT_FALSE(encoder->open(dir / "clip.mp4", 0, 48, 30).ok()) << "no size";
  ASSERT_TRUE(encoder->open(dir / "clip.mp4", 64, 48, 30).ok());
  EXPECT_FALSE(encoder->add_frame(engine::Texture(32, 48)).ok()) << "another size";
  EXPECT_TRUE(encoder->add_frame(frame(0, engine::PixelFormat::RGBA32)).ok());
  EXPECT_TRUE(encoder->finish().ok());
}

}  // namespace
}  // namespace desktop
