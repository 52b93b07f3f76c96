// SPDX-License-Identifier: Apache-2.0
// The board's time-lapse: the button, the render beside the live board, the gallery, the
// player panel and the failures, with an encoder that keeps the frames it is given.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/catalogue/global_values.h"
#include "app/timelapse/timelapse_control.h"
#include "app/timelapse/timelapse_frames.h"
#include "board_rig.h"
#include "engine/ui/canvas_group.h"
#include "tests/unit/app/doubles/platform_doubles.h"
#include "tests/unit/app/doubles/share_doubles.h"

namespace tessera::testing {
namespace {

// What the encoders a test made were given; shared with the render's thread.
struct Encoded {
  std::atomic<int> made{0};
  std::atomic<int> frames{0};
  std::atomic<bool> finished{false};
  std::atomic<int> holdAt{-1};  // add_frame waits at this frame until `release`
  std::atomic<bool> release{false};
  std::atomic<bool> waiting{false};
  std::filesystem::path file;  // written by the render thread before the first frame
  engine::Texture first, last;
};

class KeepingEncoder : public engine::VideoEncoder {
 public:
  KeepingEncoder(Encoded& out, bool works) : out_(out), works_(works) {}
  engine::Result<engine::VideoKind> kind() const override {
    if (!works_) return engine::fail("no codec");
    return engine::VideoKind{"mp4", "h264", false};
  }
  engine::Result<void> open(const std::filesystem::path& file, int w, int h, int fps) override {
    EXPECT_EQ(w, TimelapsePlan::kSide);
    EXPECT_EQ(h, TimelapsePlan::kSide);
    EXPECT_EQ(fps, TimelapsePlan::kFps);
    out_.file = file;
    return {};
  }
  engine::Result<void> add_frame(const engine::Texture& frame) override {
    const int n = out_.frames.load();
    if (n == out_.holdAt.load()) {
      out_.waiting = true;
      while (!out_.release.load()) std::this_thread::yield();
    }
    if (n == 0) out_.first = frame;
    out_.last = frame;
    ++out_.frames;
    return {};
  }
  engine::Result<void> finish() override {
    out_.finished = true;
    return {};
  }

 private:
  Encoded& out_;
  bool works_;
};

struct TimelapseBoard {
  BoardRig rig{fourColours()};
  RecordingShare share;
  RecordingGallery gallery;
  FixedClock clock;
  Encoded encoded;
  bool encoderWorks = true;
  TimelapseControl* control = nullptr;

  TimelapseBoard() {
    GlobalValues::initializeListOfList();
    GlobalValues::listofList[0].resize(1);
    rig.open();
    control = rig.engine.scene().root().get_in_children<TimelapseControl>();
    EXPECT_NE(control, nullptr);
    if (!control) return;
    control->services.makeEncoder = [this]() -> std::unique_ptr<engine::VideoEncoder> {
      ++encoded.made;
      return std::make_unique<KeepingEncoder>(encoded, encoderWorks);
    };
    control->services.sharing = {&rig.storage, &share,  &gallery, nullptr,
                                 &clock,       nullptr, "Tessera"};
  }
  // Steps frames while the render runs, as the app does.
  void untilRendered() {
    while (control->rendering()) rig.frame();
  }
  std::string toast() {
    engine::Object* t = rig.find("UI/Toast");
    const bool shown = t && t->get<engine::CanvasGroup>()->alpha > 0;
    return shown ? rig.find("UI/Toast/Message")->get<engine::Text>()->text : "";
  }
  bool panelShows() { return rig.find("UI/Background/TimelapsePanel")->active_self(); }
  // The frame's colour in the middle of board cell (x, y).
  engine::Color at(const engine::Texture& frame, int x, int y) const {
    const auto l =
        TimelapseLayout::fit(rig.art.width(), rig.art.height(), TimelapsePlan::kSide, false);
    return frame.get_pixel((l.x0(x) + l.x0(x + 1)) / 2, (l.y0(y) + l.y0(y + 1)) / 2);
  }
};

TEST(BoardTimelapse, RendersThePaintOrderBesideTheLiveBoardIntoTheGallery) {
  TimelapseBoard b;
  b.rig.tap(1, 0);
  b.rig.tap(0, 1);
  b.rig.frames(2);
  // The render waits at its first frame until the board has been painted beside it, so that a
  // render quicker than a frame does not end (and show its panel) before the tap.
  b.encoded.holdAt = 0;
  b.control->makeTimelapse();
  ASSERT_TRUE(b.control->rendering());
  b.control->makeTimelapse();  // a second press while it renders
  EXPECT_TRUE(b.rig.find("UI/Timelapse/Progress")->active_self());
  b.rig.tap(0, 0);  // the board stays live
  EXPECT_EQ(b.rig.colorAt(0, 0), kRed);
  b.encoded.release = true;
  b.untilRendered();

  EXPECT_EQ(b.encoded.made.load(), 1) << "the second press started nothing";
  EXPECT_TRUE(b.encoded.finished.load());
  EXPECT_EQ(b.encoded.frames.load(), 1 + 2 + TimelapsePlan::kHoldFrames)
      << "two cells painted when it was pressed";
  EXPECT_EQ(b.encoded.file, std::filesystem::path("/data/timelapse.mp4"));
  // Grey first, both cells in colour at the end; the cell painted after the press is not in it.
  EXPECT_NE(b.at(b.encoded.first, 1, 0), kRed);
  EXPECT_EQ(b.at(b.encoded.last, 1, 0), kRed);
  EXPECT_EQ(b.at(b.encoded.last, 0, 1), kRed);
  EXPECT_NE(b.at(b.encoded.last, 0, 0), kRed);

  ASSERT_EQ(b.gallery.savedVideos.size(), 1u);
  EXPECT_EQ(b.gallery.savedVideos[0].video, b.encoded.file);
  EXPECT_EQ(b.gallery.savedVideos[0].album, "Tessera");
  EXPECT_EQ(b.gallery.savedVideos[0].fileName, "Tessera_2021-03-04_15-20-05.mp4");
  EXPECT_EQ(b.control->video(),
            std::filesystem::path("/Pictures/Tessera") / "Tessera_2021-03-04_15-20-05.mp4");
  EXPECT_EQ(b.rig.storage.log.back(), "remove /data/timelapse.mp4") << "the album has it";
  EXPECT_FALSE(b.rig.find("UI/Timelapse/Progress")->active_self());
  EXPECT_EQ(b.toast(), TimelapseControl::kSavedMessage);
  b.rig.seconds(0.5f);
  EXPECT_TRUE(b.panelShows());

  // While it shows the board takes no keys, and back closes it, staying on the board.
  b.rig.engine.input().key(engine::Key::B);
  b.rig.frame();
  EXPECT_EQ(b.rig.colorAt(1, 2), engine::Color::clear()) << "the bucket under the panel";
  b.rig.engine.input().back();
  b.rig.seconds(0.5f);
  EXPECT_FALSE(b.panelShows());
  EXPECT_FALSE(b.rig.leftForMissingScreen("Gallery"));
}

TEST(BoardTimelapse, FailuresSaySoAndKeepWhatThereIs) {
  {  // no encoder here: nothing starts
    TimelapseBoard b;
    b.encoderWorks = false;
    b.control->makeTimelapse();
    EXPECT_FALSE(b.control->rendering());
    EXPECT_EQ(b.toast(), "No video encoder here ");
    EXPECT_TRUE(b.gallery.savedVideos.empty());
  }
  {  // the gallery refuses: the video stays in the data folder, and still plays
    TimelapseBoard b;
    b.gallery.failure = "disk full";
    b.control->makeTimelapse();
    b.untilRendered();
    EXPECT_EQ(b.control->video(), std::filesystem::path("/data/timelapse.mp4"));
    EXPECT_EQ(b.toast(), TimelapseControl::kGalleryFailedMessage);
    EXPECT_TRUE(std::find(b.rig.storage.log.begin(), b.rig.storage.log.end(),
                          "remove /data/timelapse.mp4") == b.rig.storage.log.end());
    b.rig.seconds(0.5f);
    EXPECT_TRUE(b.panelShows());
    // The next one does not write over it.
    b.rig.storage.files["/data/timelapse.mp4"] = {1};
    b.control->closePanel();
    b.rig.seconds(0.5f);
    b.control->makeTimelapse();
    b.untilRendered();
    EXPECT_EQ(b.encoded.file, std::filesystem::path("/data/timelapse-2.mp4"));
  }
}

TEST(BoardTimelapse, LeavingWhileItRendersRemovesTheUnfinishedFile) {
  TimelapseBoard b;
  b.encoded.holdAt = 3;
  b.control->makeTimelapse();
  while (!b.encoded.waiting.load()) std::this_thread::yield();
  b.encoded.release = true;
  b.rig.find("UI")->destroy();  // the screen goes, the control with it
  b.rig.frame();
  const auto& log = b.rig.storage.log;
  EXPECT_NE(std::find(log.begin(), log.end(), "remove /data/timelapse.mp4"), log.end());
  EXPECT_TRUE(b.gallery.savedVideos.empty());
}

}  // namespace
}  // namespace tessera::testing
