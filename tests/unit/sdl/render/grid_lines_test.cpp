// SPDX-License-Identifier: Apache-2.0
// The cell grid over a picture: lines of whole pixels on the picture's own cell edges, the same
// width everywhere however the cells fall on the pixels, and gone where cells get too small.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backends/sdl/render/frame_renderer.h"
#include "engine/gfx/camera_component.h"
#include "engine/gfx/grid_renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "tests/unit/sdl/sdl_suite.h"

namespace sdl {
namespace {

constexpr int kW = 640, kH = 400;
constexpr int kColumns = 40, kRows = 30;
const char* const kFonts = TESSERA_SOURCE_DIR "/assets/fonts";
const engine::Color kA{0.2f, 0.6f, 0.3f, 1}, kB{0.9f, 0.5f, 0.1f, 1};

struct Output {
  SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32)};
  RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
};

// A picture whose columns alternate between two colours, with the board's grid over it (the
// same tile, tint and order), seen at `cell` pixels per cell.
class GridView {
 public:
  explicit GridView(float cell) : cell_(cell) {
    engine.screens().add("Grid", [this](engine::Object& root) {
      root.create_child("Camera")
          .add<engine::CameraComponent>(float(kH) / 2 / cell_)
          .camera.position = {0, 0, -10};
      auto t = std::make_shared<engine::Texture>(kColumns, kRows);
      t->set_filter(engine::Filter::Point);
      for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) t->set_pixel(x, y, x % 2 ? kB : kA);
      t->apply();
      engine::Object& picture = root.create_child("Picture");
      // Off the pixel grid, as a panned picture is.
      picture.set_local_position({0.37f, -0.21f, 0});
      picture.add<engine::SpriteRenderer>(engine::Sprite::whole(t), 0);
      engine::Object& grid = picture.create_child("Grid");
      grid.set_local_scale({kColumns, kRows, 1});
      auto& g = grid.add<engine::GridRenderer>(
          engine::make_grid_tile(16, 1, {0.70f, 0.70f, 0.70f, 1}), 3);
      g.tiling = {kColumns, kRows};
      g.color = {1, 1, 1, 0.6f};
    });
    EXPECT_TRUE(engine.load("Grid"));
    renderer.fit_to_output(engine);
    engine.frame(1.0f / 60);
    renderer.render(engine);
    SDL_RenderFlush(out.renderer.get());
  }

  // 0 for colour A, 1 for B, 3 for the white background, 2 for anything else (a line).
  int kind(int x, int y) const {
    const auto* p =
        static_cast<const uint8_t*>(out.surface->pixels) + y * out.surface->pitch + x * 4;
    if (p[0] == 255 && p[1] == 255 && p[2] == 255) return 3;
    for (int i = 0; i < 2; ++i) {
      const engine::Color c = i ? kB : kA;
      if (p[0] == engine::to_byte(c.r) && p[1] == engine::to_byte(c.g) &&
          p[2] == engine::to_byte(c.b))
        return i;
    }
    return 2;
  }
  int red(int x, int y) const {
    return static_cast<const uint8_t*>(out.surface->pixels)[y * out.surface->pitch + x * 4];
  }

  Output out;
  FrameRenderer renderer{out.renderer.get(), kFonts};
  engine::Engine engine;

 private:
  float cell_;
};

// Runs of line pixels along row y: (first pixel, width), inside the picture.
std::vector<std::pair<int, int>> line_runs(const GridView& v, int y) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < kW; ++x) {
    if (v.kind(x, y) != 2) continue;
    if (!runs.empty() && runs.back().first + runs.back().second == x)
      ++runs.back().second;
    else
      runs.push_back({x, 1});
  }
  return runs;
}

class GridLinesTest : public sdl::testing::SdlSuite {};

TEST_F(GridLinesTest, LinesAreOnePixelOnTheCellEdgesWithEvenSteps) {
  for (float cell : {7.9f, 8.0f, 6.3f * 1.5f, 11.37f, 14.6f}) {
    SCOPED_TRACE("cell " + std::to_string(cell));
    const GridView v(cell);
    // A row through the middle of a cell row, away from the horizontal lines.
    const int y = kH / 2 + int(cell * 0.5f);
    auto runs = line_runs(v, y);
    ASSERT_EQ(int(runs.size()), kColumns + 1);
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const auto [x, width] = runs[i];
      EXPECT_EQ(width, 1) << "line " << i << " at " << x;
      // Inner lines stand between two cells of different colours.
      if (i > 0 && i + 1 < runs.size()) {
        EXPECT_NE(v.kind(x - 1, y), v.kind(x + 1, y)) << "line " << i << " at " << x;
        const int step = x - runs[i - 1].first;
        EXPECT_TRUE(step == int(std::floor(cell)) || step == int(std::ceil(cell)))
            << "line " << i << " is " << step << " pixels after the last";
      }
    }
  }
}

TEST_F(GridLinesTest, FadesOutInSmallCells) {
  // Where a line falls on a cell of colour A, how far from A it is.
  auto strength = [](float cell) {
    const GridView v(cell);
    const int y = kH / 2 + int(cell * 0.5f);
    int strongest = 0;
    for (int x = 1; x + 1 < kW; ++x)
      if (v.kind(x, y) == 2 && v.kind(x + 1, y) == 0)
        strongest = std::max(strongest, std::abs(v.red(x, y) - engine::to_byte(kA.r)));
    return strongest;
  };
  const int full = strength(9), half = strength(6), none = strength(4);
  EXPECT_GT(full, 60);
  EXPECT_GT(half, 10);
  EXPECT_LT(half, full - 10);
  EXPECT_EQ(none, 0);
}

}  // namespace
}  // namespace sdl
