// SPDX-License-Identifier: Apache-2.0
// The time-lapse of the largest catalogue picture (100 x 100 cells, 10 000 painted, 300 frames
// of 720 x 720): drawing the frames alone, and the whole render with each codec the desktop
// picks from, into a file in the temporary folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/board/board_colors.h"
#include "app/timelapse/timelapse_frames.h"
#include "app/timelapse/timelapse_job.h"
#include "backends/desktop/media/ffmpeg_video_encoder.h"
#include "engine/gfx/png_codec.h"

namespace {

// Times the making of a time-lapse in two ways: drawing its frames only, and rendering it through
// an encoder to a file. Both benchmarks take their input from one board, decoded from PNG files on
// first use and then shared read-only. They fetch it before their timing loops, so decoding is not
// measured. A PNG that fails to decode yields a default-constructed texture instead of an error.
engine::Texture load(const char* path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  engine::Texture t;
  if (!engine::decode_png(bytes, t).ok()) return engine::Texture();
  return t;
}

// The finished board of the largest picture: every numbered cell painted, the others white,
// replayed in scan order.
const tessera::TimelapseSource& largest() {
  static const tessera::TimelapseSource source = [] {
    tessera::TimelapseSource s;
    const engine::Texture picture = load(TESSERA_ASSETS "/List/9/Color/0.png");
    s.grey = load(TESSERA_ASSETS "/List/9/Grey/0.png");
    s.colorLayer = engine::Texture(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const engine::Color p = picture.get_pixel(x, y);
        const bool numbered = p.a >= tessera::kNumberedAlpha;
        s.colorLayer.set_pixel(x, y, numbered ? tessera::roundColor(p) : engine::Color::white());
        // The order holds flat indices, row by row: at width 100, cell (3, 2) is stored as 203.
        // Cells below the alpha threshold turn white and get no entry.
        if (numbered) s.order.push_back(x + y * picture.width());
      }
    return s;
  }();
  return source;
}

void BM_TimelapseFrames(benchmark::State& state) {
  const tessera::TimelapseSource& s = largest();
  for (auto _ : state) {
    // Built anew in each iteration, so every replay starts from an unplayed canvas; its
    // construction is part of the measured time.
    tessera::TimelapseCanvas canvas(s.colorLayer, s.grey, s.order, tessera::TimelapsePlan::kSide,
                                    false);
    const auto plan = tessera::TimelapsePlan::forCells(canvas.cells());
    for (int f = 0; f < plan.frames(); ++f) canvas.showCells(plan.shownAt(f));
    benchmark::DoNotOptimize(canvas.frame().data());
  }
  state.counters["cells"] = static_cast<double>(s.order.size());
}
BENCHMARK(BM_TimelapseFrames)->Unit(benchmark::kMillisecond);

void BM_TimelapseRender(benchmark::State& state) {
  const tessera::TimelapseSource& s = largest();
  // Argument 0 allows any codec and writes .mp4; 1 asks for VP9 and writes .webm.
  const auto codecs = state.range(0) == 0 ? desktop::VideoCodecs::Any : desktop::VideoCodecs::Vp9;
  const auto file =
      std::filesystem::temp_directory_path() /
      (state.range(0) == 0 ? "tessera-bench-timelapse.mp4" : "tessera-bench-timelapse.webm");
  for (auto _ : state) {
    auto encoder = desktop::make_ffmpeg_video_encoder(codecs);
    auto rendered = tessera::renderTimelapse(s, *encoder, file, {});
    if (!rendered) state.SkipWithError(rendered.error().message.c_str());
  }
  // With an error code, a file missing after a failed render does not throw here.
  std::error_code ec;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file, ec));
  std::filesystem::remove(file, ec);
}
// Wall time is reported because CPU time of the calling thread would leave out work done on other
// threads.
BENCHMARK(BM_TimelapseRender)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("vp9")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
