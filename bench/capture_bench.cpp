// SPDX-License-Identifier: Apache-2.0
// The camera view's cost per camera frame beside what it is judged against, in the same run: a
// 640 x 480 frame into the 100 x 100 display picture as the capture controller makes it
// (square read, centre samples, grey, upload), and libswscale's point-filtered scale of the same
// 480 x 480 square to 100 x 100. The frame is the photo fixture, decoded once; converting the
// device's own format to RGB is libv4l2's work on the reader thread and not counted here.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/capture/camera_square.h"
#include "app/capture/pixelation.h"
#include "backends/desktop/media/ffmpeg_photo_reader.h"
#include "backends/sdl/render/texture_cache.h"
#include "bench/offscreen_target.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace {

constexpr int kPicture = 100;
constexpr int kSquare = 480;

struct ScalerFreer {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};

// The 640 x 480 camera frame: the photo fixture.
std::shared_ptr<const engine::Texture> cameraFrame() {
  static const std::shared_ptr<const engine::Texture> frame = [] {
    desktop::FfmpegPhotoReader reader;
    auto photo = reader.read(TESSERA_FIXTURES "/photo/photo.jpg");
    return photo ? std::shared_ptr<const engine::Texture>(photo.value()) : nullptr;
  }();
  return frame;
}

// What the capture controller does with each new frame: take the square, draw the grey
// picture, apply it, and the renderer's upload of it.
class DisplayPath {
 public:
  DisplayPath()
      : target_(540, 960),
        cache_(target_.renderer.get()),
        display_(
            std::make_shared<engine::Texture>(kPicture, kPicture, engine::PixelFormat::RGB24)) {
    display_->set_filter(engine::Filter::Point);
  }
  bool step(const std::shared_ptr<const engine::Texture>& frame) {
    const tessera::CameraSquare square(frame, 0);
    tessera::drawGrey(square, kPicture, *display_);
    display_->apply();
    return cache_.get(display_) != nullptr;
  }
  const engine::Texture& display() const { return *display_; }

 private:
  bench::Offscreen target_;
  sdl::TextureCache cache_;
  std::shared_ptr<engine::Texture> display_;
};

// libswscale's point scale of the frame's bottom-left 480 x 480 square (rows are stored bottom
// first, so that square starts at the frame's first byte) to 100 x 100, in RGB or grey.
class SwscalePath {
 public:
  explicit SwscalePath(AVPixelFormat out)
      : scaler_(sws_getContext(kSquare, kSquare, AV_PIX_FMT_RGB24, kPicture, kPicture, out,
                               SWS_POINT, nullptr, nullptr, nullptr)),
        // swscale's vector code writes whole blocks past the end of a row.
        out_(static_cast<size_t>(kStride) * kPicture + 64) {}
  bool step(const engine::Texture& frame) {
    const uint8_t* in[4] = {frame.data(), nullptr, nullptr, nullptr};
    const int inStride[4] = {frame.stride(), 0, 0, 0};
    uint8_t* out[4] = {out_.data(), nullptr, nullptr, nullptr};
    const int outStride[4] = {kStride, 0, 0, 0};
    return sws_scale(scaler_.get(), in, inStride, 0, kSquare, out, outStride) == kPicture;
  }
  bool ok() const { return scaler_ != nullptr; }
  const std::vector<uint8_t>& out() const { return out_; }

 private:
  static constexpr int kStride = 320;  // 100 RGB pixels, aligned
  std::unique_ptr<SwsContext, ScalerFreer> scaler_;
  std::vector<uint8_t> out_;
};

void BM_CameraFrameToDisplay(benchmark::State& state) {
  const auto frame = cameraFrame();
  if (!frame) return state.SkipWithError("the photo fixture cannot be read");
  DisplayPath path;
  for (auto _ : state) {
    if (!path.step(frame)) return state.SkipWithError("the upload failed");
    benchmark::DoNotOptimize(path.display().data());
  }
}
BENCHMARK(BM_CameraFrameToDisplay);

void BM_SwscalePointRgb(benchmark::State& state) {
  const auto frame = cameraFrame();
  SwscalePath path(AV_PIX_FMT_RGB24);
  if (!frame || !path.ok()) return state.SkipWithError("no frame or no scaler");
  for (auto _ : state) {
    benchmark::DoNotOptimize(path.step(*frame));
    benchmark::DoNotOptimize(path.out().data());
  }
}
BENCHMARK(BM_SwscalePointRgb);

void BM_SwscalePointGrey(benchmark::State& state) {
  const auto frame = cameraFrame();
  SwscalePath path(AV_PIX_FMT_GRAY8);
  if (!frame || !path.ok()) return state.SkipWithError("no frame or no scaler");
  for (auto _ : state) {
    benchmark::DoNotOptimize(path.step(*frame));
    benchmark::DoNotOptimize(path.out().data());
  }
}
BENCHMARK(BM_SwscalePointGrey);

// Both paths in turn, so that they share the machine's state; the counters are the median
// times in microseconds and our time over swscale's (RGB, the plain scale).
void BM_RatioToSwscale(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const auto frame = cameraFrame();
  DisplayPath ours;
  SwscalePath theirs(AV_PIX_FMT_RGB24);
  if (!frame || !theirs.ok()) return state.SkipWithError("no frame or no scaler");
  std::vector<double> a, b;
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) {
      auto t0 = Clock::now();
      benchmark::DoNotOptimize(ours.step(frame));
      auto t1 = Clock::now();
      benchmark::DoNotOptimize(theirs.step(*frame));
      auto t2 = Clock::now();
      a.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      b.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
  }
  auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double ourTime = median(a), theirTime = median(b);
  state.counters["ours_us"] = ourTime;
  state.counters["swscale_us"] = theirTime;
  state.counters["ratio"] = theirTime > 0 ? ourTime / theirTime : 0;
}
BENCHMARK(BM_RatioToSwscale)->Iterations(10);

}  // namespace
