// SPDX-License-Identifier: Apache-2.0
// The camera picture's colour reduction on real photographs (scikit-image's sample photos, as
// Debian ships them), beside libimagequant at the same number of colours, in the same run.
//
// Quality: each photo is made into a P x P picture as a dropped photo is (the bottom-left
// square, one sample at the centre of each cell), then reduced; the figure is the mean
// CIEDE2000 between that picture and the reduced one, over every pixel of every photo.
// libimagequant is given the number of colours our reduction kept (which may be fewer than
// asked, after merging look-alikes) and no dithering (a colour-by-number picture cannot be
// dithered). The board paints only colours with channels in tenths, so its palette is shown
// three ways: as it comes (`liq_de`, which the board cannot paint), rounded as the board
// rounds it (`liq_rounded_de`), and each colour moved to its nearest board colour with every
// pixel remapped to the nearest of those (`liq_board_de`). `floor_de` is the least any board
// picture can reach, whatever its number of colours. Time: reducing one 100 x 100 picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/board/board_colors.h"
#include "app/capture/board_palette.h"
#include "app/capture/camera_square.h"
#include "app/capture/colour_reduction.h"
#include "app/capture/colour_stops.h"
#include "app/capture/pixelation.h"
#include "backends/desktop/media/ffmpeg_photo_reader.h"
#include "engine/gfx/lab_color.h"

extern "C" {
#include <libimagequant.h>
}

namespace {

const char* const kPhotos[] = {"astronaut.png", "chelsea.png",         "coffee.png",
                               "rocket.jpg",    "motorcycle_left.png", "hubble_deep_field.jpg"};

const std::vector<std::shared_ptr<const engine::Texture>>& photos() {
  static const std::vector<std::shared_ptr<const engine::Texture>> all = [] {
    std::vector<std::shared_ptr<const engine::Texture>> out;
    desktop::FfmpegPhotoReader reader;
    for (const char* name : kPhotos) {
      auto photo = reader.read(std::string(TESSERA_SAMPLE_PHOTOS) + "/" + name);
      if (!photo) {
        std::fprintf(stderr, "cannot read %s: %s\n", name, photo.error().message.c_str());
        std::exit(1);
      }
      out.emplace_back(photo.value());
    }
    return out;
  }();
  return all;
}

engine::Texture pictureOf(const std::shared_ptr<const engine::Texture>& photo, int side) {
  engine::Texture t;
  tessera::drawColour(tessera::CameraSquare(photo, 0), side, t);
  return t;
}

std::size_t coloursOf(const engine::Texture& t) {
  std::set<uint32_t> keys;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      const uint8_t* p = t.row(y) + std::size_t(x) * 4;
      keys.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
    }
  return keys.size();
}

// Sum of CIEDE2000 over the pixels of two RGBA pictures of one size.
double totalDifference(const engine::Texture& a, const uint8_t* b) {
  double sum = 0;
  const auto* p = a.data();
  const std::size_t pixels = std::size_t(a.width()) * std::size_t(a.height());
  for (std::size_t k = 0; k < pixels; ++k, p += 4, b += 4)
    sum += engine::delta_e_2000(engine::lab_of_bytes(p[0], p[1], p[2]),
                                engine::lab_of_bytes(b[0], b[1], b[2]));
  return sum;
}

uint8_t onBoard(uint8_t byte) {
  return engine::to_byte(float(tessera::tenthOfByte(byte)) / 10.0f);
}

// How libimagequant's palette is put on the board: as it comes (not paintable), each channel
// rounded to tenths as the board rounds it, or each colour the board colour nearest to it by
// CIEDE2000 and each pixel the nearest of those (the best the board can do with its palette).
enum class OnBoard { No, Rounded, Snapped };

tessera::BoardColour nearestBoardColour(const engine::Lab& lab, const uint8_t* rgb) {
  tessera::BoardColour best;
  float bestDistance = 1e9f;
  for (int corner = 0; corner < 8; ++corner) {
    tessera::BoardColour c;
    for (std::size_t i = 0; i < 3; ++i)
      c.tenths[i] = uint8_t(std::min(10, rgb[i] * 10 / 255 + (corner >> i & 1)));
    const float d = engine::delta_e_2000(lab, tessera::labOf(c));
    if (d < bestDistance) bestDistance = d, best = c;
  }
  return best;
}

// Each pixel of `rgba` the colour of `palette` nearest to it by CIEDE2000.
void remap(std::vector<uint8_t>& rgba, const std::vector<tessera::BoardColour>& palette) {
  for (std::size_t k = 0; k < rgba.size(); k += 4) {
    const engine::Lab lab = engine::lab_of_bytes(rgba[k], rgba[k + 1], rgba[k + 2]);
    float best = 1e9f;
    std::array<uint8_t, 3> choice{};
    for (const tessera::BoardColour& c : palette) {
      const float d = engine::delta_e_2000(lab, tessera::labOf(c));
      if (d < best) best = d, choice = tessera::bytesOf(c);
    }
    rgba[k] = choice[0], rgba[k + 1] = choice[1], rgba[k + 2] = choice[2];
  }
}

// libimagequant's picture of `picture` with `colours` colours, RGBA, put on the board as
// `board` says.
std::vector<uint8_t> quantized(const engine::Texture& picture, int colours, OnBoard board) {
  const int w = picture.width(), h = picture.height();
  std::vector<uint8_t> rgba(picture.data(), picture.data() + std::size_t(w) * h * 4);
  std::vector<uint8_t> out(rgba.size());
  liq_attr* attr = liq_attr_create();
  liq_set_max_colors(attr, colours);
  liq_image* image = liq_image_create_rgba(attr, rgba.data(), w, h, 0);
  liq_result* result = nullptr;
  if (liq_image_quantize(image, attr, &result) == LIQ_OK) {
    liq_set_dithering_level(result, 0);
    std::vector<uint8_t> indices(std::size_t(w) * h);
    liq_write_remapped_image(result, image, indices.data(), indices.size());
    const liq_palette* palette = liq_get_palette(result);
    const bool rounded = board == OnBoard::Rounded;
    for (std::size_t k = 0; k < indices.size(); ++k) {
      const liq_color c = palette->entries[indices[k]];
      const std::array<uint8_t, 4> px = {c.r, c.g, c.b, 255};
      for (std::size_t i = 0; i < 4; ++i)
        out[k * 4 + i] = rounded && i < 3 ? onBoard(px[i]) : px[i];
    }
    if (board == OnBoard::Snapped) {
      std::vector<tessera::BoardColour> snapped;
      for (unsigned i = 0; i < palette->count; ++i) {
        const liq_color c = palette->entries[i];
        const uint8_t rgb[3] = {c.r, c.g, c.b};
        const tessera::BoardColour b = nearestBoardColour(engine::lab_of_bytes(c.r, c.g, c.b), rgb);
        if (std::find(snapped.begin(), snapped.end(), b) == snapped.end()) snapped.push_back(b);
      }
      out = rgba;
      remap(out, snapped);
    }
    liq_result_destroy(result);
  }
  liq_image_destroy(image);
  liq_attr_destroy(attr);
  return out;
}

// Mean CIEDE2000 of our reduction and libimagequant's over every photo, at side `side` and
// `count` colours asked (0: the default for the side).
void BM_PhotoColours(benchmark::State& state) {
  const int side = int(state.range(0));
  const int count = state.range(1) ? int(state.range(1)) : tessera::defaultColourCount(side);
  double ours = 0, liq = 0, liqRounded = 0, liqBoard = 0, kept = 0, pixels = 0;
  for (auto _ : state) {
    ours = liq = liqRounded = liqBoard = kept = pixels = 0;
    for (const auto& photo : photos()) {
      const engine::Texture picture = pictureOf(photo, side);
      engine::Texture reduced = picture;
      tessera::reduceColours(reduced, count);
      const int colours = int(coloursOf(reduced));
      kept += colours;
      ours += totalDifference(picture, reduced.data());
      liq += totalDifference(picture, quantized(picture, colours, OnBoard::No).data());
      liqRounded += totalDifference(picture, quantized(picture, colours, OnBoard::Rounded).data());
      liqBoard += totalDifference(picture, quantized(picture, colours, OnBoard::Snapped).data());
      pixels += double(side) * side;
    }
  }
  state.counters["asked"] = count;
  state.counters["kept"] = kept / double(photos().size());
  state.counters["ours_de"] = ours / pixels;
  state.counters["liq_de"] = liq / pixels;
  state.counters["liq_rounded_de"] = liqRounded / pixels;
  state.counters["liq_board_de"] = liqBoard / pixels;
  state.counters["ours_over_liq"] = ours / liq;
  state.counters["ours_over_liq_board"] = ours / liqBoard;
}
BENCHMARK(BM_PhotoColours)
    ->ArgsProduct({{50, 75, 100}, {0, 16, 24, 32, 48}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The least mean CIEDE2000 any picture the board can paint may have: every pixel the board
// colour nearest to it (of the 8 around its channels in tenths), however many colours that
// takes. The floor under both columns above, libimagequant's as the board paints it included.
void BM_BoardFloor(benchmark::State& state) {
  const int side = int(state.range(0));
  double sum = 0, pixels = 0;
  for (auto _ : state) {
    sum = pixels = 0;
    for (const auto& photo : photos()) {
      const engine::Texture picture = pictureOf(photo, side);
      const uint8_t* p = picture.data();
      for (int k = 0; k < side * side; ++k, p += 4) {
        const engine::Lab lab = engine::lab_of_bytes(p[0], p[1], p[2]);
        const float best = engine::delta_e_2000(lab, tessera::labOf(nearestBoardColour(lab, p)));
        sum += best;
      }
      pixels += double(side) * side;
    }
  }
  state.counters["floor_de"] = sum / pixels;
}
BENCHMARK(BM_BoardFloor)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

// One 100 x 100 picture reduced, each photo in turn.
void BM_Reduce100(benchmark::State& state) {
  const int count = int(state.range(0));
  std::vector<engine::Texture> pictures;
  for (const auto& photo : photos()) pictures.push_back(pictureOf(photo, 100));
  std::size_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Texture t = pictures[i++ % pictures.size()];
    state.ResumeTiming();
    tessera::reduceColours(t, count);
    benchmark::DoNotOptimize(t.data());
  }
}
BENCHMARK(BM_Reduce100)->Arg(16)->Arg(24)->Arg(32)->Arg(48)->Unit(benchmark::kMillisecond);

// libimagequant on the same pictures, for scale.
void BM_Libimagequant100(benchmark::State& state) {
  std::vector<engine::Texture> pictures;
  for (const auto& photo : photos()) pictures.push_back(pictureOf(photo, 100));
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        quantized(pictures[i++ % pictures.size()], int(state.range(0)), OnBoard::No).data());
}
BENCHMARK(BM_Libimagequant100)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
