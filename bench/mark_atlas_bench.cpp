// SPDX-License-Identifier: Apache-2.0
// What the marks add where the board's numbers are first drawn at a new size: an atlas of the
// digits with and without the marks, and the pixel-font masks of every mark at one size.
#include <benchmark/benchmark.h>

#include "backends/sdl/render/fonts.h"
#include "backends/sdl/render/glyph_atlas.h"
#include "backends/sdl/render/mark_raster.h"
#include "engine/gfx/marks.h"

namespace {

void BM_DigitAtlas(benchmark::State& state) {
  sdl::Fonts fonts(TESSERA_FONTS);
  const int size = int(state.range(0));
  const bool marks = state.range(1) != 0;
  TTF_Font* font = fonts.get(sdl::Face::Regular, size);
  TTF_Font* mark_font = marks ? fonts.get(sdl::Face::Regular, size * 3 / 4) : nullptr;
  for (auto _ : state) {
    auto raster = sdl::GlyphAtlas::rasterise(font, "0123456789", mark_font);
    benchmark::DoNotOptimize(raster.pixels);
  }
}
BENCHMARK(BM_DigitAtlas)
    ->ArgsProduct({{16, 36, 64}, {0, 1}})
    ->ArgNames({"px", "marks"})
    ->Unit(benchmark::kMillisecond);

void BM_PixelMarkMasks(benchmark::State& state) {
  sdl::Fonts fonts(TESSERA_FONTS);
  const int side = int(state.range(0));
  for (auto _ : state) {
    // Fresh each time: the renders of the large glyphs and the masks cut from them.
    sdl::MarkMasks masks(fonts.get(sdl::Face::Regular, 96));
    for (std::size_t k = 0; k < engine::marks::count(); ++k)
      benchmark::DoNotOptimize(masks.mask(k, side, side).data());
  }
}
BENCHMARK(BM_PixelMarkMasks)->Arg(5)->Arg(12)->ArgName("side")->Unit(benchmark::kMillisecond);

}  // namespace
