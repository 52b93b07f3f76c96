// SPDX-License-Identifier: Apache-2.0
// A time-lapse rendered on its own thread: progress, the outcome, and stopping it.
#include "app/timelapse/timelapse_job.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/timelapse/timelapse_frames.h"

namespace tessera {
namespace {

// Counts frames; waits at frame `holdAt` until `release`.
struct Gate {
  // Atomic because the job's thread writes it while the test reads it.
  std::atomic<int> frames{0};
  std::atomic<bool> waiting{false}, release{false}, finished{false};
  // The frame count never equals -1, so by default nothing is held.
  int holdAt = -1;
  // Set before the job is made and not changed afterwards, so it need not be atomic.
  bool failOpen = false;
};

// The job owns the encoder, so the test observes it through a Gate that it keeps itself. The Gate
// must outlive the job, which is why each test declares it first.
class GateEncoder : public engine::VideoEncoder {
 public:
  explicit GateEncoder(Gate& g) : g_(g) {}
  engine::Result<engine::VideoKind> kind() const override {
    return engine::VideoKind{"mp4", "h264", false};
  }
  engine::Result<void> open(const std::filesystem::path&, int, int, int) override {
    if (g_.failOpen) return engine::fail("cannot write");
    return {};
  }
  engine::Result<void> add_frame(const engine::Texture&) override {
    if (g_.frames.load() == g_.holdAt) {
      // Raised before the wait, so a test that sees it knows the thread is inside add_frame.
      g_.waiting = true;
      while (!g_.release.load()) std::this_thread::yield();
    }
    // Counted after the wait, so a held frame is missing from the count until it is released.
    ++g_.frames;
    return {};
  }
  engine::Result<void> finish() override {
    g_.finished = true;
    return {};
  }

 private:
  Gate& g_;
};

TimelapseSource twoCells() {
  // The right cell comes before the left in the order.
  TimelapseSource s{engine::Texture(2, 1), engine::Texture(2, 1), {1, 0}};
  s.colorLayer.set_pixel(0, 0, {1, 0, 0, 1});
  s.colorLayer.set_pixel(1, 0, {0, 0, 1, 1});
  return s;
}

void waitDone(const TimelapseJob& job) {
  while (!job.done()) std::this_thread::yield();
}

TEST(TimelapseJob, RendersEveryFrameAndFinishes) {
  Gate gate;
  TimelapseJob job(twoCells(), std::make_unique<GateEncoder>(gate), "/tmp/x.mp4");
  waitDone(job);
  EXPECT_TRUE(job.result().ok());
  // One grey frame, one for each of the two cells, and the 45 held ones: 48.
  EXPECT_EQ(gate.frames.load(), 1 + 2 + TimelapsePlan::kHoldFrames);
  EXPECT_TRUE(gate.finished.load());
  EXPECT_FLOAT_EQ(job.progress(), 1.0f);
}

TEST(TimelapseJob, CancelStopsAfterTheFrameUnderWayWithoutFinishing) {
  Gate gate;
  gate.holdAt = 3;
  TimelapseJob job(twoCells(), std::make_unique<GateEncoder>(gate), "/tmp/x.mp4");
  while (!gate.waiting.load()) std::this_thread::yield();
  EXPECT_FALSE(job.done());
  // Three of 48 frames are written, and the held one does not count yet.
  EXPECT_FLOAT_EQ(job.progress(), 3.0f / (3 + TimelapsePlan::kHoldFrames));
  // Must come before the release, or the thread could write further frames before it sees the
  // cancel.
  job.cancel();
  gate.release = true;
  waitDone(job);
  EXPECT_FALSE(job.result().ok());
  EXPECT_EQ(gate.frames.load(), 4) << "frame 3 is written, no more";
  EXPECT_FALSE(gate.finished.load());
}

TEST(TimelapseJob, AnEncoderErrorIsTheOutcome) {
  Gate gate;
  gate.failOpen = true;
  TimelapseJob job(twoCells(), std::make_unique<GateEncoder>(gate), "/tmp/x.mp4");
  waitDone(job);
  ASSERT_FALSE(job.result().ok());
  EXPECT_EQ(job.result().error().message, "cannot write");
  // Without an encoder the job must still end, with an error as its result.
  TimelapseJob none(twoCells(), nullptr, "/tmp/x.mp4");
  waitDone(none);
  EXPECT_FALSE(none.result().ok());
}

}  // namespace
}  // namespace tessera
