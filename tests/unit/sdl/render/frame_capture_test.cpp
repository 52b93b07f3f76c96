// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/render/frame_capture.h"

#include <gtest/gtest.h>

#include "backends/desktop/files/file_storage.h"
#include "engine/gfx/png_codec.h"
#include "tests/unit/desktop/files/temp_dir.h"

namespace sdl {
namespace {

// Checks that captures are only queued when asked for, and that write_pending draws the screen
// once through the callback, writes a PNG for each queued name and empties the queue. The callback
// counts its calls, and the one red pixel in the far corner shows that size and position survive
// the round trip.
TEST(FrameCapture, FilesAreWrittenOnceTheFrameIsDrawn) {
  TempDir dir;
  desktop::FileStorage storage(dir.path());
  int draws = 0;
  engine::Texture screen(3, 2);
  screen.set_pixel(2, 1, {1, 0, 0, 1});
  FrameCapture capture(storage, [&]() -> engine::Result<engine::Texture> {
    ++draws;
    return screen;
  });
  capture.capture_to_file("screenshot.png");
  // An absolute path is accepted beside a name relative to the storage; both files are read back
  // from the same folder.
  capture.capture_to_file((dir / "again.png").string());
  EXPECT_TRUE(capture.has_pending());
  EXPECT_FALSE(storage.exists("screenshot.png")) << "written before the frame was drawn";
  capture.write_pending();
  EXPECT_EQ(draws, 1) << "one drawing serves every capture of the frame";
  EXPECT_FALSE(capture.has_pending());
  for (const char* name : {"screenshot.png", "again.png"}) {
    engine::Texture t;
    ASSERT_TRUE(engine::decode_png(storage.read_all(name), t).ok()) << name;
    EXPECT_EQ(t.width(), 3);
    EXPECT_EQ(t.get_pixel(2, 1), (engine::Color{1, 0, 0, 1}));
  }
  capture.write_pending();
  EXPECT_EQ(draws, 1) << "nothing asked, nothing drawn";

  const auto shot = capture.read_screen();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot.value().height(), 2);
}

TEST(FrameCapture, AScreenThatCannotBeReadWritesNothing) {
  TempDir dir;
  desktop::FileStorage storage(dir.path());
  FrameCapture capture(storage, []() -> engine::Result<engine::Texture> {
    return engine::fail("the window has no size");
  });
  capture.capture_to_file("screenshot.png");
  capture.write_pending();
  EXPECT_FALSE(storage.exists("screenshot.png"));
  // The failed request is dropped, not kept for the next frame.
  EXPECT_FALSE(capture.has_pending());
}

}  // namespace
}  // namespace sdl
