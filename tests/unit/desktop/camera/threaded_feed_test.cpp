// SPDX-License-Identifier: Apache-2.0
// A feed read on its own thread: the main thread gets the newest frame only, stop releases the
// device, and a device that fails to open or goes away leaves the feed quiet, never stuck.
#include "backends/desktop/camera/threaded_feed.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "backends/desktop/camera/v4l2_camera.h"
#include "backends/desktop/camera/v4l2_source.h"
#include "tests/unit/desktop/files/temp_dir.h"

namespace desktop {
namespace {

using namespace std::chrono_literals;

// What the fake devices report, shared with the test.
struct Device {
  std::atomic<int> made{0};        // frames made so far
  std::atomic<int> open{0};        // sources alive
  std::atomic<int> failAfter{-1};  // frames before the device goes away; -1 never
  std::string opened;
};

// Makes a 1 x 1 frame as fast as it is asked for, its red byte counting frames.
class CountingSource final : public FrameSource {
 public:
  explicit CountingSource(Device& d) : d_(d) { ++d_.open; }
  ~CountingSource() override { --d_.open; }
  engine::Result<std::shared_ptr<engine::Texture>> next_frame(std::chrono::milliseconds) override {
    if (d_.failAfter >= 0 && d_.made >= d_.failAfter) return engine::fail("unplugged");
    std::this_thread::sleep_for(1ms);
    auto t = std::make_shared<engine::Texture>(1, 1, engine::PixelFormat::RGB24);
    t->data()[0] = static_cast<uint8_t>(++d_.made);
    return t;
  }

 private:
  Device& d_;
};

SourceOpener opener(Device& d) {
  return [&d](const std::string& device, float) -> engine::Result<std::unique_ptr<FrameSource>> {
    if (device == "broken") return engine::fail("cannot open broken");
    d.opened = device;
    return std::unique_ptr<FrameSource>(new CountingSource(d));
  };
}

// Waits (up to two seconds) until `done` holds.
template <typename Done>
bool eventually(Done done) {
  for (int i = 0; i < 2000 && !done(); ++i) std::this_thread::sleep_for(1ms);
  return done();
}

TEST(ThreadedFeed, HandsOverTheNewestFrameOnlyOncePerFrame) {
  Device d;
  ThreadedFeed feed(opener(d));
  feed.set_device_name("Desk");
  feed.play();
  ASSERT_TRUE(feed.is_playing());
  EXPECT_EQ(d.opened, "Desk");
  ASSERT_TRUE(eventually([&] { return d.made >= 5; }));
  feed.advance(0);
  ASSERT_TRUE(feed.did_update_this_frame());
  const int first = feed.frame()->data()[0];
  EXPECT_GE(first, 4) << "frames made while nobody looked were dropped, not queued";
  feed.advance(0);
  // Another frame may or may not have come in between; if it did it is newer.
  if (feed.did_update_this_frame()) {
    EXPECT_GT(feed.frame()->data()[0], first);
  }
  ASSERT_TRUE(eventually([&] { return d.made >= first + 3; }));
  feed.advance(0);
  ASSERT_TRUE(feed.did_update_this_frame());
  EXPECT_GT(feed.frame()->data()[0], first);
}

TEST(ThreadedFeed, StopReleasesTheDeviceAndKeepsTheLastFrame) {
  Device d;
  ThreadedFeed feed(opener(d));
  feed.play();
  ASSERT_TRUE(eventually([&] { return d.made >= 2; }));
  feed.advance(0);
  feed.stop();
  EXPECT_FALSE(feed.is_playing());
  EXPECT_EQ(d.open, 0) << "the device is closed";
  const int made = d.made;
  std::this_thread::sleep_for(10ms);
  EXPECT_EQ(d.made, made) << "nothing reads a stopped device";
  feed.advance(0);
  EXPECT_FALSE(feed.did_update_this_frame());
  EXPECT_TRUE(feed.frame()) << "the last frame stays";

  feed.play();  // opens again
  EXPECT_EQ(d.open, 1);
  ASSERT_TRUE(eventually([&] { return d.made > made; }));
}

TEST(ThreadedFeed, TheDestructorReleasesAPlayingDevice) {
  Device d;
  {
    ThreadedFeed feed(opener(d));
    feed.play();
    ASSERT_TRUE(eventually([&] { return d.made >= 1; }));
  }
  EXPECT_EQ(d.open, 0);
}

TEST(ThreadedFeed, ADeviceThatCannotOpenLeavesItStopped) {
  Device d;
  ThreadedFeed feed(opener(d));
  feed.set_device_name("broken");
  feed.play();
  EXPECT_FALSE(feed.is_playing());
  EXPECT_EQ(d.open, 0);
  feed.stop();  // harmless
}

// Plays a device that goes away after three frames, until its reader has met the error.
void playUntilItGoesAway(ThreadedFeed& feed, Device& d) {
  d.failAfter = 3;
  feed.play();
  ASSERT_TRUE(eventually([&] { return d.made >= 3; }));
  std::this_thread::sleep_for(20ms);
}

TEST(ThreadedFeed, ADeviceThatGoesAwayStopsDeliveringButStopStillWorks) {
  Device d;
  ThreadedFeed feed(opener(d));
  playUntilItGoesAway(feed, d);
  feed.advance(0);
  feed.advance(0);
  EXPECT_FALSE(feed.did_update_this_frame());
  EXPECT_EQ(d.made, 3);
  feed.stop();
  EXPECT_EQ(d.open, 0);
}

TEST(ThreadedFeed, ADeviceThatGoesAwayIsReportedStoppedAndReleased) {
  Device d;
  ThreadedFeed feed(opener(d));
  playUntilItGoesAway(feed, d);
  EXPECT_TRUE(feed.is_playing()) << "the main thread learns of it in its own step";
  feed.advance(0);
  EXPECT_FALSE(feed.is_playing()) << "a dead device is not shown as playing";
  EXPECT_EQ(d.open, 0) << "and is released";
  ASSERT_TRUE(feed.frame()) << "its last frame stays";
  EXPECT_EQ(feed.frame()->data()[0], 3);

  d.failAfter = -1;  // plugged in again
  feed.play();
  EXPECT_TRUE(feed.is_playing());
  ASSERT_TRUE(eventually([&] { return d.made > 3; }));
  feed.advance(0);
  EXPECT_TRUE(feed.is_playing());
}

TEST(V4l2Camera, ListsOnlyNodesThatCaptureVideo) {
  TempDir dev;
  // Files named like device nodes answer no capability query.
  for (const char* name : {"video0", "video1", "video12", "videoX", "vbi0", "video"})
    write_text(dev / name, "");
  V4l2Camera camera(dev.path());
  EXPECT_TRUE(camera.devices().empty());
  auto feed = camera.make_feed();
  feed->play();
  EXPECT_FALSE(feed->is_playing()) << "no camera to open";
}

TEST(V4l2Source, ANodeThatIsNoCameraIsRefusedSayingWhich) {
  TempDir dev;
  write_text(dev / "video0", "");
  auto source = V4l2Source::open(dev / "video0", 24);
  ASSERT_FALSE(source);
  // libv4l2 asks the node what it is as it opens it.
  EXPECT_NE(source.error().message.find("video0: cannot open"), std::string::npos)
      << source.error().message;
  EXPECT_FALSE(V4l2Source::open(dev / "video9", 24)) << "a missing node";
}

TEST(V4l2Camera, TwinCamerasGetNamesOfTheirOwn) {
  EXPECT_EQ(unique_names({"USB Camera", "Laptop", "USB Camera", "USB Camera"}),
            (std::vector<std::string>{"USB Camera", "Laptop", "USB Camera (2)", "USB Camera (3)"}));
}

}  // namespace
}  // namespace desktop
