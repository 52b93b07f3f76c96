// SPDX-License-Identifier: Apache-2.0
// An image or a folder of images as a camera: the device's name, frames at the requested rate
// by the time handed in, a folder played in name order and again, and the errors at start.
#include "backends/desktop/camera/file_camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/desktop/files/atomic_file.h"
#include "backends/desktop/media/ffmpeg_photo_reader.h"
#include "engine/gfx/png_codec.h"
#include "tests/unit/desktop/files/temp_dir.h"

namespace desktop {
namespace {

const std::filesystem::path kPhotos = std::filesystem::path(TESSERA_FIXTURES) / "photo";
constexpr double kFrame = 1.0 / 60;

// A 4 x 4 PNG in one grey, so that the frame shown tells which file it came from.
void writeGrey(const std::filesystem::path& file, uint8_t grey) {
  engine::Texture t(4, 4, engine::PixelFormat::RGB24);
  t.fill(engine::Color::from_bytes(grey, grey, grey));
  auto png = engine::encode_png(t);
  // An ASSERT returns from this helper only, which is why it must be void; the calling test
  // carries on after a failure here.
  ASSERT_TRUE(png);
  ASSERT_TRUE(write_file_atomically(file, png.value()));
}

// The pictures are one flat grey, so any pixel and any channel gives back the byte passed to
// writeGrey.
uint8_t greyOf(const engine::CameraFeed& feed) {
  return engine::to_byte(feed.get_pixel(1, 1).r);
}

TEST(FileCamera, OneImageIsACameraNamedAfterItAt24FramesASecond) {
  FfmpegPhotoReader reader;
  auto camera = FileCamera::open(kPhotos / "photo.jpg", reader);
  ASSERT_TRUE(camera) << camera.error().message;
  const auto devices = camera.value()->devices();
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].name, "photo.jpg");

  auto feed = camera.value()->make_feed();
  EXPECT_FALSE(feed->is_playing());
  // Time passing must not start a feed by itself; only play does.
  camera.value()->advance(kFrame);
  EXPECT_FALSE(feed->did_update_this_frame()) << "stopped: no frames";
  feed->play();
  int updates = 0;
  // At 24 a second a frame is due every 2.5 steps. With the first at once, the 24th is due 57.5
  // steps later and the 25th after 60, just past the loop.
  for (int i = 0; i < 60; ++i) {
    camera.value()->advance(kFrame);
    if (feed->did_update_this_frame()) ++updates;
    if (i == 0) {
      EXPECT_TRUE(feed->did_update_this_frame()) << "the first frame comes at once";
    }
  }
  EXPECT_EQ(updates, 24) << "one second of frames at 24 a second";
  EXPECT_EQ(feed->width(), 640);
  EXPECT_EQ(feed->height(), 480);
  EXPECT_EQ(feed->video_rotation_angle(), 0);

  // The new rate is counted from a fresh start: one frame every 6 steps, the first at once and the
  // tenth 54 steps later.
  feed->set_requested_fps(10);
  feed->stop();
  feed->play();
  updates = 0;
  for (int i = 0; i < 60; ++i) {
    camera.value()->advance(kFrame);
    if (feed->did_update_this_frame()) ++updates;
  }
  EXPECT_EQ(updates, 10) << "the rate asked for";

  feed->stop();
  camera.value()->advance(kFrame);
  EXPECT_FALSE(feed->did_update_this_frame());
  EXPECT_EQ(feed->width(), 640) << "the last frame stays readable";
}

TEST(FileCamera, AFolderPlaysItsImagesInNameOrderAndStartsAgain) {
  TempDir dir;
  // Written out of order, so that playing them in the order they were made would fail the test.
  writeGrey(dir / "b.png", 20);
  writeGrey(dir / "a.png", 10);
  // The capital suffix must count as an image too, since grey 30 is expected below.
  writeGrey(dir / "c.PNG", 30);
  write_text(dir / "notes.txt", "not an image");
  write_text(dir / "d.jpg", "a broken image");  // skipped when its turn comes
  // Locals are destroyed in reverse order: the camera goes first, then the reader, then the
  // folder, so the pictures are there for as long as the camera can play them.
  FfmpegPhotoReader reader;
  auto camera = FileCamera::open(dir.path(), reader);
  ASSERT_TRUE(camera) << camera.error().message;
  EXPECT_EQ(camera.value()->devices()[0].name, dir.path().filename().string());

  auto feed = camera.value()->make_feed();
  feed->set_requested_fps(30);  // a new frame every other engine frame
  feed->play();
  std::vector<int> shown;
  // Twenty steps at 30 frames a second make ten turns. Four files take turns, and turns 4 and 8
  // fall to d.jpg, which shows nothing, so eight greys are collected.
  for (int i = 0; i < 20; ++i) {
    camera.value()->advance(kFrame);
    if (feed->did_update_this_frame()) shown.push_back(greyOf(*feed));
  }
  // a, b, c, then d cannot be read (no frame), then a again.
  EXPECT_EQ(shown, (std::vector<int>{10, 20, 30, 10, 20, 30, 10, 20}));
}

TEST(FileCamera, AFeedAskedForAnotherDeviceDoesNotStart) {
  FfmpegPhotoReader reader;
  auto camera = FileCamera::open(kPhotos / "photo.jpg", reader);
  ASSERT_TRUE(camera);
  auto feed = camera.value()->make_feed();
  feed->set_device_name("Webcam");
  feed->play();
  // The refusal shows only in is_playing, and it is not final: the same feed plays once it is
  // given the name the camera lists.
  EXPECT_FALSE(feed->is_playing());
  feed->set_device_name("photo.jpg");
  feed->play();
  EXPECT_TRUE(feed->is_playing());
}

TEST(FileCamera, RefusesWhatCannotBeACamera) {
  TempDir dir;
  FfmpegPhotoReader reader;
  std::filesystem::create_directory(dir / "empty");
  write_text(dir / "empty" / "readme.txt", "nothing here");
  const struct {
    std::filesystem::path path;
    std::string message;
  } cases[] = {
      {dir / "missing.jpg", (dir / "missing.jpg").string() + " does not exist"},
      {dir / "empty", (dir / "empty").string() + " holds no JPEG, PNG or WebP images"},
      {kPhotos / "not_a_photo.jpg", "not_a_photo.jpg is not a JPEG, PNG or WebP picture"},
  };
  // The whole message is compared, so the wording counts: the first two give the full path, the
  // last only the file name. A single bad picture is refused on opening, while a bad one inside a
  // folder is passed over during play.
  for (const auto& c : cases) {
    auto camera = FileCamera::open(c.path, reader);
    ASSERT_FALSE(camera) << c.path;
    EXPECT_EQ(camera.error().message, c.message);
  }
}

TEST(FileCamera, AFeedLetGoIsNoLongerStepped) {
  FfmpegPhotoReader reader;
  auto camera = FileCamera::open(kPhotos / "photo.jpg", reader);
  ASSERT_TRUE(camera);
  // A weak pointer does not keep the feed alive, so once the inner scope ends it expires unless
  // the camera holds a strong one.
  std::weak_ptr<engine::CameraFeed> weak;
  {
    auto feed = camera.value()->make_feed();
    feed->play();
    weak = feed;
  }
  EXPECT_TRUE(weak.expired()) << "the camera holds no feed of its own";
  // Nothing is checked after this call; the test passes by coming back from it, and stepping a
  // destroyed feed would show up as a crash, if at all.
  camera.value()->advance(kFrame);  // and steps none that is gone
}

// Started, the camera is had at once: only the first image's reading can fail, and says so
// when waited for; a feed that comes first waits for it and shows it at once.
TEST(FileCamera, StartedTheFirstImageIsReadAside) {
  FfmpegPhotoReader reader;
  auto bad = FileCamera::start(kPhotos / "not_a_photo.jpg", reader);
  ASSERT_TRUE(bad) << "the reading fails later";
  const auto first = bad.value()->first_image();
  ASSERT_FALSE(first);
  EXPECT_EQ(first.error().message, "not_a_photo.jpg is not a JPEG, PNG or WebP picture");

  auto good = FileCamera::start(kPhotos / "photo.jpg", reader);
  ASSERT_TRUE(good) << good.error().message;
  auto feed = good.value()->make_feed();
  feed->play();
  good.value()->advance(kFrame);
  EXPECT_TRUE(feed->did_update_this_frame());
  EXPECT_EQ(feed->width(), 640);
  EXPECT_TRUE(good.value()->first_image()) << "already shown: nothing left to wait for";
}

}  // namespace
}  // namespace desktop
