// SPDX-License-Identifier: Apache-2.0
#include "app/timelapse/timelapse_job.h"

#include <algorithm>

#include "app/timelapse/timelapse_frames.h"

namespace tessera {

// Draws frames and feeds them to a video encoder, on a background thread when run through a job.
// The job's constructor starts the thread; run calls renderTimelapse, whose step callback
// publishes the frame counts and passes on a stop request. result_ is a plain field, so it may be
// read only once done() has answered true.
engine::Result<void> renderTimelapse(const TimelapseSource& source, engine::VideoEncoder& encoder,
                                     const std::filesystem::path& file,
                                     const std::function<bool(int, int)>& step) {
  const auto kind = TRY(encoder.kind());
  if (source.colorLayer.empty()) return engine::fail("no picture to replay");
  TimelapseCanvas canvas(source.colorLayer, source.grey, source.order, TimelapsePlan::kSide,
                         kind.chroma_subsampled);
  // Counted from the canvas, which drops indices outside the picture, and not from source.order.
  const TimelapsePlan plan = TimelapsePlan::forCells(canvas.cells());
  TRY(encoder.open(file, TimelapsePlan::kSide, TimelapsePlan::kSide, TimelapsePlan::kFps));
  const int frames = plan.frames();
  for (int f = 0; f < frames; ++f) {
    canvas.showCells(plan.shownAt(f));
    TRY(encoder.add_frame(canvas.frame()));
    if (step && !step(f + 1, frames)) return engine::fail("the time-lapse was stopped");
  }
  return encoder.finish();
}

TimelapseJob::TimelapseJob(TimelapseSource source, std::unique_ptr<engine::VideoEncoder> encoder,
                           std::filesystem::path file)
    : source_(std::move(source)),
      encoder_(std::move(encoder)),
      file_(std::move(file)),
      thread_([this](std::stop_token stop) { run(std::move(stop)); }) {}

TimelapseJob::~TimelapseJob() {
  // The stop is read only between frames, so the join can still wait for a frame to be encoded.
  cancel();
  if (thread_.joinable()) thread_.join();
}

float TimelapseJob::progress() const {
  return static_cast<float>(framesDone_.load(std::memory_order_relaxed)) /
         static_cast<float>(std::max(frames_.load(std::memory_order_relaxed), 1));
}

void TimelapseJob::run(std::stop_token stop) {
  engine::Result<void> outcome = engine::fail("no video encoder");
  if (encoder_)
    outcome = renderTimelapse(source_, *encoder_, file_, [this, &stop](int done, int frames) {
      frames_.store(frames, std::memory_order_relaxed);
      framesDone_.store(done, std::memory_order_relaxed);
      return !stop.stop_requested();
    });
  encoder_.reset();  // closes the file before the main thread may touch it
  result_ = std::move(outcome);
  // Pairs with the acquire load in done(): a thread that sees true also sees result_ and the
  // encoder's release, so this store stays last.
  done_.store(true, std::memory_order_release);
}

}  // namespace tessera
