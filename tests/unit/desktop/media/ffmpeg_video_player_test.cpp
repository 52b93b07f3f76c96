// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/media/ffmpeg_video_player.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// tiny.webm: 32 x 32, 10 frames per second, 6 frames. Frames 0-2 are red with the top half
// blue; frames 3-5 are green. Made with:
//   ffmpeg -f lavfi -i "color=c=red:s=32x32:r=10:d=0.6,format=yuv420p,
//     drawbox=x=0:y=0:w=32:h=16:color=blue:t=fill,
//     drawbox=enable='gte(t,0.3)':x=0:y=0:w=32:h=32:color=lime:t=fill"
//     -c:v libvpx-vp9 -lossless 1 -fflags +bitexact -flags:v +bitexact -map_metadata -1 tiny.webm
const std::filesystem::path kClip = std::filesystem::path(TESSERA_FIXTURES) / "video/tiny.webm";

// The clip is lossless VP9 in 4:2:0, so colours come back close, not exact.
void expect_near(engine::Color got, engine::Color want) {
  EXPECT_NEAR(got.r, want.r, 0.1f);
  EXPECT_NEAR(got.g, want.g, 0.1f);
  EXPECT_NEAR(got.b, want.b, 0.1f);
  EXPECT_FLOAT_EQ(got.a, 1.0f);
}

const engine::Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

TEST(FfmpegVideoPlayer, OpensOnTheFirstFrameTheRightWayUp) {
  auto player = desktop::make_ffmpeg_video_player();
  ASSERT_TRUE(player->open(kClip).ok());
  const auto& frame = *player->frame();
  ASSERT_EQ(frame.width(), 32);
  ASSERT_EQ(frame.height(), 32);
  // Texture rows count from the bottom: the video's top half is the texture's upper rows.
  expect_near(frame.get_pixel(16, 28), kBlue);
  expect_near(frame.get_pixel(16, 3), kRed);
  EXPECT_FALSE(player->is_playing());
}

TEST(FfmpegVideoPlayer, AdvancesFrameByFrameAndLoops) {
  auto player = desktop::make_ffmpeg_video_player();
  ASSERT_TRUE(player->open(kClip).ok());
  player->set_looping(true);
  const auto texture = player->frame();
  EXPECT_FALSE(player->advance(0.1)) << "not playing yet";

  player->play();
  const uint64_t before = texture->revision();
  EXPECT_FALSE(player->advance(0.05)) << "frame 1 is due at 0.1 s";
  EXPECT_TRUE(player->advance(0.1));  // 0.15 s: frame 1
  expect_near(texture->get_pixel(16, 3), kRed);
  EXPECT_TRUE(player->advance(0.2));  // 0.35 s: frame 3
  expect_near(texture->get_pixel(16, 3), kGreen);
  expect_near(texture->get_pixel(16, 28), kGreen);
  EXPECT_GT(texture->revision(), before);

  EXPECT_TRUE(player->advance(0.3));  // 0.65 s: past the end, back to frame 0
  EXPECT_TRUE(player->is_playing());
  expect_near(texture->get_pixel(16, 28), kBlue);
  EXPECT_EQ(player->frame().get(), texture.get()) << "the texture object stays the same";
}

TEST(FfmpegVideoPlayer, LoopingShowsTheLastFrameForItsWholeTime) {
  auto player = desktop::make_ffmpeg_video_player();
  ASSERT_TRUE(player->open(kClip).ok());
  player->set_looping(true);
  player->play();
  EXPECT_TRUE(player->advance(0.55));  // frame 5, the last, is due at 0.5 s and lasts to 0.6 s
  expect_near(player->frame()->get_pixel(16, 28), kGreen);
  EXPECT_FALSE(player->advance(0.04));
  expect_near(player->frame()->get_pixel(16, 28), kGreen);
  EXPECT_TRUE(player->advance(0.02));  // 0.61 s: frame 0 again
  expect_near(player->frame()->get_pixel(16, 28), kBlue);
}

TEST(FfmpegVideoPlayer, WithoutLoopingStopsOnTheLastFrameAndStopRewinds) {
  auto player = desktop::make_ffmpeg_video_player();
  ASSERT_TRUE(player->open(kClip).ok());
  player->set_looping(false);
  player->play();
  player->advance(5.0);
  EXPECT_FALSE(player->is_playing());
  expect_near(player->frame()->get_pixel(16, 28), kGreen);

  player->stop();
  expect_near(player->frame()->get_pixel(16, 28), kBlue);
  player->play();
  EXPECT_TRUE(player->is_playing());
}

TEST(FfmpegVideoPlayer, MissingOrCorruptFilesLeaveItClosed) {
  const auto dir = std::filesystem::temp_directory_path() / "tessera_video_test";
  std::filesystem::create_directories(dir);
  const auto corrupt = dir / "corrupt.webm";
  std::ofstream(corrupt) << "not a video at all";
  const auto empty = dir / "empty.webm";
  std::ofstream{empty};

  for (const auto& path : {dir / "absent.webm", corrupt, empty}) {
    auto player = desktop::make_ffmpeg_video_player();
    const auto result = player->open(path);
    ASSERT_FALSE(result.ok()) << path;
    EXPECT_NE(result.error().message.find(path.filename().string()), std::string::npos);
    EXPECT_FALSE(player->is_open());
    EXPECT_TRUE(player->frame()->empty());
    player->play();
    EXPECT_FALSE(player->is_playing());
    EXPECT_FALSE(player->advance(1.0));
  }
  // A failed open after a good one closes the old video.
  auto player = desktop::make_ffmpeg_video_player();
  ASSERT_TRUE(player->open(kClip).ok());
  EXPECT_FALSE(player->open(corrupt).ok());
  EXPECT_FALSE(player->is_open());
  std::filesystem::remove_all(dir);
}

TEST(FfmpegVideoPlayer, PlaysTheShippedTutorial) {
  auto player = desktop::make_ffmpeg_video_player();
  ASSERT_TRUE(
      player->open(std::filesystem::path(TESSERA_SOURCE_DIR) / "assets/Video/tutorial.webm").ok());
  EXPECT_EQ(player->frame()->width(), 360);
  EXPECT_EQ(player->frame()->height(), 640);
  player->set_looping(false);
  player->play();
  int changes = 0;
  while (player->is_playing() && changes < 1000) changes += player->advance(1.0 / 15);
  EXPECT_GT(changes, 100) << "a clip of several seconds at 15 frames per second";
}

}  // namespace
