// SPDX-License-Identifier: Apache-2.0
// The colouring board's costs beside what they are judged against: setting a board up (decode,
// scan, palette, number texts) against decoding its two PNGs alone, painting one cell (the
// colour layer's upload), and an offscreen frame while hold-to-paint runs, to be set beside
// bench_offscreen_frame's full-window copy; a frame with the last cells ringed; finding the
// look-alike colours of a palette, and the pan frame and the selection change of "this colour
// only".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/board/board_scan.h"
#include "app/board/game_manager.h"
#include "app/board/look_alike.h"
#include "app/board/main_screen.h"
#include "app/board/number_ink.h"
#include "app/catalogue/global_values.h"
#include "backends/sdl/render/frame_renderer.h"
#include "backends/sdl/render/texture_cache.h"
#include "bench/main_board.h"
#include "bench/offscreen_target.h"
#include "engine/gfx/png_codec.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
using bench::Board;
using bench::kFrame;
using bench::Picture;

const Picture& picture(int which) {
  static const std::map<int, Picture> pictures = {
      {0, bench::largestCatalogue()}, {1, bench::generated(1000)}, {2, bench::generated(1)}};
  return pictures.at(which);
}

const char* pictureName(int which) {
  return which == 0 ? "largest_catalogue" : which == 1 ? "1000_colours" : "one_colour";
}

void BM_DecodeTwoPngs(benchmark::State& state) {
  const Picture& p = picture(static_cast<int>(state.range(0)));
  state.SetLabel(pictureName(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    engine::Texture color, grey;
    benchmark::DoNotOptimize(engine::decode_png(p.color, color).ok());
    benchmark::DoNotOptimize(engine::decode_png(p.grey, grey).ok());
  }
}
BENCHMARK(BM_DecodeTwoPngs)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);

// The whole board set-up as the screen runs it: both decodes, the view, the layers, the scan,
// one palette button per colour and the number texts.
void BM_BoardSetUp(benchmark::State& state) {
  const Picture& p = picture(static_cast<int>(state.range(0)));
  state.SetLabel(pictureName(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    state.PauseTiming();
    auto board = std::make_unique<Board>(p);
    state.ResumeTiming();
    benchmark::DoNotOptimize(board->open().totalPixels);
    state.PauseTiming();
    board.reset();  // tearing the screen down is not part of the set-up
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BoardSetUp)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);

// The scan alone, on decoded images, to see how the set-up's time divides.
void BM_Scan(benchmark::State& state) {
  const Picture& p = picture(static_cast<int>(state.range(0)));
  state.SetLabel(pictureName(static_cast<int>(state.range(0))));
  engine::Texture color;
  MUST(engine::decode_png(p.color, color));
  for (auto _ : state) {
    engine::Texture layer(color.width(), color.height()), highlight(color.width(), color.height());
    benchmark::DoNotOptimize(tessera::scanPicture(color, layer, highlight, false).totalPixels);
  }
}
BENCHMARK(BM_Scan)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);

// The numbers split between dark and light digits by their cells' grey: made once at the
// set-up, and again at each still view of a zoom through the grey's fade.
void BM_NumberInks(benchmark::State& state) {
  const Picture& p = picture(static_cast<int>(state.range(0)));
  state.SetLabel(pictureName(static_cast<int>(state.range(0))));
  engine::Texture color, grey;
  MUST(engine::decode_png(p.color, color));
  MUST(engine::decode_png(p.grey, grey));
  engine::Texture layer(color.width(), color.height()), highlight(color.width(), color.height());
  const std::vector<tessera::TextChunk> chunks =
      tessera::scanPicture(color, layer, highlight, false).chunks;
  for (auto _ : state) {
    tessera::NumberInks inks(chunks, color.width(), grey);
    benchmark::DoNotOptimize(inks.update(1, 0));
    benchmark::DoNotOptimize(inks.update(0.5f, 0));
  }
}
BENCHMARK(BM_NumberInks)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);

// One tapped cell on a 100 x 100 board of one colour: the board's painting step and the
// colour layer's upload to the renderer.
void BM_PaintOneCell(benchmark::State& state) {
  bench::Offscreen out(kWidth, kHeight);
  sdl::TextureCache cache(out.renderer.get());
  auto board = std::make_unique<Board>(picture(2));
  tessera::GameManager* gm = &board->open();
  cache.get(gm->colorTexture2D);
  int k = 0;
  for (auto _ : state) {
    if (k == 100 * 100 - 1) {  // the last cell would finish the picture: start a fresh board
      state.PauseTiming();
      board = std::make_unique<Board>(picture(2));
      gm = &board->open();
      cache.get(gm->colorTexture2D);
      k = 0;
      state.ResumeTiming();
    }
    board->engine->input().move(board->cellScreen(*gm, k++));
    gm->pixelColoring();
    benchmark::DoNotOptimize(cache.get(gm->colorTexture2D));
  }
  state.counters["uploads"] = static_cast<double>(cache.uploads());
}
BENCHMARK(BM_PaintOneCell)->Unit(benchmark::kMicrosecond);

// A whole offscreen frame (update and drawing) while hold-to-paint moves over a 100 x 100 board,
// painting a new cell each frame.
void BM_PaintingFrame(benchmark::State& state) {
  bench::Offscreen out(kWidth, kHeight);
  sdl::FrameRenderer renderer(out.renderer.get(), TESSERA_FONTS);
  auto board = std::make_unique<Board>(picture(2));
  tessera::GameManager* gm = &board->open();
  renderer.render(*board->engine);  // first frame: uploads and text rasterising
  auto startStroke = [&] {
    board->engine->input().press(0, board->cellScreen(*gm, 0));
    for (int i = 0; i < 30; ++i) {  // held still past the hold time
      board->engine->frame(kFrame);
      renderer.render(*board->engine);
    }
  };
  startStroke();
  int k = 1;
  for (auto _ : state) {
    if (k == 100 * 100 - 1) {
      state.PauseTiming();
      board = std::make_unique<Board>(picture(2));
      gm = &board->open();
      renderer.render(*board->engine);
      startStroke();
      k = 1;
      state.ResumeTiming();
    }
    board->engine->input().move(board->cellScreen(*gm, k++));
    board->engine->frame(kFrame);
    renderer.render(*board->engine);
    SDL_RenderPresent(out.renderer.get());
  }
  state.counters["painted"] = gm->totalColorPixels;
}
BENCHMARK(BM_PaintingFrame)->Unit(benchmark::kMicrosecond);

// An offscreen frame of a 100 x 100 board of one colour zoomed in on its first cell: with 201
// cells left (no rings, Arg 0), with 200 (2 %: a ring on each and the arrow, Arg 1), and with
// 201 while the view pans (Arg 2), the frame the pulsing rings are to be set beside.
void BM_LastCellsFrame(benchmark::State& state) {
  bench::Offscreen out(kWidth, kHeight);
  sdl::FrameRenderer renderer(out.renderer.get(), TESSERA_FONTS);
  Board board(picture(2));
  tessera::GameManager& gm = board.open();
  const int left = state.range(0) == 1 ? 200 : 201;
  const bool pan = state.range(0) == 2;
  for (int k = 0; k < 100 * 100 - left; ++k) {
    board.engine->input().move(board.cellScreen(gm, k));
    gm.pixelColoring();
  }
  gm.lookAtCell(gm.currentList->front(), 0.01f);
  for (int i = 0; i < 5; ++i) {  // the move ends; the rings are placed and their sprite uploaded
    board.engine->frame(kFrame);
    renderer.render(*board.engine);
  }
  float dx = 0.05f;
  for (auto _ : state) {
    if (pan) {
      engine::Vec3 p = gm.spriteController->position();
      if (std::abs(p.x) > 2) dx = -dx;
      gm.spriteController->set_position({p.x + dx, p.y, p.z});
    }
    board.engine->frame(kFrame);
    renderer.render(*board.engine);
    SDL_RenderPresent(out.renderer.get());
  }
  state.counters["left"] = static_cast<double>(gm.currentList->size());
}
BENCHMARK(BM_LastCellsFrame)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1)->Arg(2);

}  // namespace

namespace {

// The look-alike colours of a palette of n colours spread over the rounded colours, as the
// board finds them once when it builds its palette.
void BM_LookAlikes(benchmark::State& state) {
  std::vector<engine::Color> palette;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i)
    palette.push_back({static_cast<float>(i % 11) / 10, static_cast<float>(i / 11 % 11) / 10,
                       static_cast<float>(i / 121 % 11) / 10, 1});
  int marked = 0;
  for (auto _ : state) {
    const std::vector<int> alike = tessera::lookAlikes(palette);
    marked =
        static_cast<int>(std::count_if(alike.begin(), alike.end(), [](int k) { return k >= 0; }));
    benchmark::DoNotOptimize(alike.data());
  }
  state.counters["marked"] = marked;
}
BENCHMARK(BM_LookAlikes)->Unit(benchmark::kMicrosecond)->Arg(16)->Arg(166)->Arg(1000);

// "This colour only" on the largest catalogue picture zoomed in: a pan frame with the view off
// (Arg 0) and on (Arg 1), and the selection changing under it every frame (Arg 2: the veil
// drawn again and uploaded).
void BM_ColourOnlyFrame(benchmark::State& state) {
  bench::Offscreen out(kWidth, kHeight);
  sdl::FrameRenderer renderer(out.renderer.get(), TESSERA_FONTS);
  Board board(picture(0));
  tessera::GameManager& gm = board.open();
  if (state.range(0) > 0) gm.setColourOnly(true);
  gm.mainCamera->orthographic_size = 12;
  for (int i = 0; i < 5; ++i) {
    board.engine->frame(kFrame);
    renderer.render(*board.engine);
  }
  float dx = 0.05f;
  int n = 0;
  const int colours = static_cast<int>(gm.palette.size());
  for (auto _ : state) {
    if (state.range(0) == 2) {
      gm.colorSelection(*gm.paletteButton(n++ % colours));
    } else {
      engine::Vec3 p = gm.spriteController->position();
      if (std::abs(p.x) > 2) dx = -dx;
      gm.spriteController->set_position({p.x + dx, p.y, p.z});
    }
    board.engine->frame(kFrame);
    renderer.render(*board.engine);
    SDL_RenderPresent(out.renderer.get());
  }
  state.counters["cells"] = gm.pictureWidth() * gm.pictureHeight();
}
BENCHMARK(BM_ColourOnlyFrame)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
