// SPDX-License-Identifier: Apache-2.0
// One offscreen frame of a board-sized scene against one full-window texture copy on the same
// software renderer: the frame should cost at most a few copies.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "backends/sdl/render/frame_renderer.h"
#include "bench/offscreen_target.h"
#include "engine/gfx/camera_component.h"
#include "engine/gfx/grid_renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/world_text.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kCells = 100;  // picture side
constexpr int kColours = 60;

std::shared_ptr<engine::Texture> layer(engine::Color a, engine::Color b) {
  auto t = std::make_shared<engine::Texture>(kCells, kCells);
  t->set_filter(engine::Filter::Point);
  for (int y = 0; y < kCells; ++y)
    for (int x = 0; x < kCells; ++x) t->set_pixel(x, y, (x * 7 + y * 3) % 5 ? a : b);
  t->apply();
  return t;
}

// A board as the colouring screen builds it: three layers, the grid, the number texts in
// chunks of 25 rows, and a palette of numbered buttons.
void build_board(engine::Object& root) {
  engine::Object& cam = root.create_child("Camera");
  // The whole 100-cell width in view: half width 50 units.
  cam.add<engine::CameraComponent>(50.0f * kHeight / kWidth).camera.position = {0, 0, -10};

  engine::Object& pic = root.create_child("Picture");
  pic.add<engine::SpriteRenderer>(
      engine::Sprite::whole(layer({0.6f, 0.6f, 0.6f, 1}, {0.9f, 0.9f, 0.9f, 1})), 0);
  pic.create_child("Colour").add<engine::SpriteRenderer>(
      engine::Sprite::whole(layer({0, 0, 0, 0}, {0.9f, 0.3f, 0.2f, 1})), 2);
  pic.create_child("Highlight")
      .add<engine::SpriteRenderer>(
          engine::Sprite::whole(layer({0, 0, 0, 0}, {0.2f, 0.2f, 0.2f, 0.5f})), 1);

  engine::Object& grid = root.create_child("Grid");
  grid.set_local_scale({kCells, kCells, 1});
  grid.add<engine::GridRenderer>(engine::make_grid_tile(8, 1, {0.2f, 0.2f, 0.2f, 1}), 3).tiling = {
      kCells, kCells};

  engine::Object& canvas = root.create_child("canvas");
  for (int chunk = 0; chunk < 4; ++chunk) {
    std::string text;
    for (int y = chunk * 25; y < chunk * 25 + 25; ++y) {
      for (int x = 0; x < kCells; ++x) {
        const int n = (x * 7 + y * 3) % kColours;
        const char* pad = n < 10 ? "  " : " ";
        text.append(pad).append(std::to_string(n)).append(pad);
      }
      text += '\n';
    }
    engine::Object& font = canvas.create_child("Font");
    font.set_local_position({-kCells / 2.0f, chunk * 25 - kCells / 2.0f + 0.285f, 0});
    font.add<engine::WorldText>(std::move(text), engine::Color::black(), 4);
  }

  engine::Object& ui = root.create_child("UI");
  ui.add<engine::Canvas>();
  engine::Object& bar = ui.create_child("Palette");
  bar.add<engine::RectTransform>(engine::Vec2{0, 0}, engine::Vec2{1, 0}, engine::Vec2{0, 0},
                                 engine::Vec2{0, 260});
  bar.add<engine::Image>(std::nullopt, engine::Color::white());
  for (int i = 0; i < kColours; ++i) {
    engine::Object& b = bar.create_child("Colour" + std::to_string(i));
    // Ten to a row in six rows, so all sixty are on screen.
    const engine::Vec2 at{20.0f + (i % 10) * 105, 10.0f + (i / 10) * 40};
    b.add<engine::RectTransform>(engine::Vec2{0, 0}, engine::Vec2{0, 0}, at,
                                 at + engine::Vec2{100, 38});
    b.add<engine::Image>(std::nullopt, engine::Color{0.1f * (i % 10), 0.5f, 0.8f, 1});
    b.add<engine::Button>();
    engine::Object& label = b.create_child("Number");
    engine::RectTransform::stretch(label);
    label.add<engine::Text>(std::to_string(i), 30);
  }
}

// The board of build_board on an offscreen renderer, one frame in.
struct BoardRun {
  BoardRun() {
    engine.screens().add("Board", build_board);
    MUST(engine.load("Board"));
    engine.frame(1.0f / 60);
  }
  // One frame of the engine, drawn and presented.
  void frame() {
    engine.frame(1.0f / 60);
    renderer.render(engine);
    SDL_RenderPresent(out.renderer.get());
  }
  engine::Texture& colour_layer() {
    return *engine.scene().find("Picture/Colour")->get<engine::SpriteRenderer>()->sprite->texture;
  }

  bench::Offscreen out{kWidth, kHeight};
  sdl::FrameRenderer renderer{out.renderer.get(), TESSERA_FONTS};
  engine::Engine engine;
};

// Which parts of the board a run draws, to see where a frame's time goes.
enum Parts { kAll, kWithoutText, kTextOnly, kUiOnly, kLayersOnly };

void BM_OffscreenFrame(benchmark::State& state) {
  BoardRun run;
  engine::Engine& engine = run.engine;
  sdl::FrameRenderer& renderer = run.renderer;
  auto show = [&](const char* path, bool on) { engine.scene().find(path)->set_active(on); };
  const auto parts = Parts(state.range(0));
  show("canvas", parts == kAll || parts == kTextOnly);
  show("UI", parts == kAll || parts == kWithoutText || parts == kUiOnly);
  show("Picture", parts == kAll || parts == kWithoutText || parts == kLayersOnly);
  show("Grid", parts == kAll || parts == kWithoutText || parts == kLayersOnly);
  renderer.render(engine);  // first frame: uploads and text rasterising
  for (auto _ : state) {
    run.frame();
  }
  const auto& s = renderer.stats();
  state.counters["geometry_calls"] = s.geometry_calls;
  state.counters["copies"] = s.copies;
  state.counters["text_lines"] = s.text_lines;
  state.counters["text_quads"] = s.text_quads;
  state.counters["ui_text_rasterised"] = s.ui_text_rasterised;
}
// The full frame first; the others split it into its parts.
BENCHMARK(BM_OffscreenFrame)
    ->Unit(benchmark::kNanosecond)
    ->ArgName("parts")
    ->Arg(kAll)
    ->Arg(kWithoutText)
    ->Arg(kTextOnly)
    ->Arg(kUiOnly)
    ->Arg(kLayersOnly);

// Continuous painting: one texel of the colour layer changes every frame (and is applied), as
// while the player holds a finger down and drags across cells.
void BM_PaintingFrame(benchmark::State& state) {
  BoardRun run;
  engine::Engine& engine = run.engine;
  sdl::FrameRenderer& renderer = run.renderer;
  renderer.render(engine);
  engine::Texture& layer = run.colour_layer();
  int cell = 0;
  for (auto _ : state) {
    const int x = cell % kCells, y = (cell / kCells) % kCells;
    layer.set_pixel(x, y, cell % 2 ? engine::Color{0.1f, 0.6f, 0.3f, 1} : engine::Color::clear());
    layer.apply();
    ++cell;
    run.frame();
  }
  state.counters["copies"] = renderer.stats().copies;
}
BENCHMARK(BM_PaintingFrame)->Unit(benchmark::kNanosecond);

// The board zoomed in to range(0) window pixels per cell, so its numbers are drawn (pixel
// digits below 18 pixels a cell, the font above), with range(1) choosing what changes every
// frame: 0 paints one texel, as in BM_PaintingFrame; 1 pans the view by a pixel; 2 zooms by a
// fifth of a percent a frame, as during a pinch or the hint's zoom, fifty steps then back.
void BM_ZoomedFrame(benchmark::State& state) {
  BoardRun run;
  engine::Engine& engine = run.engine;
  sdl::FrameRenderer& renderer = run.renderer;
  const float pixels_per_cell = float(state.range(0));
  const int motion = int(state.range(1));
  engine::Camera& camera = engine.scene().find("Camera")->get<engine::CameraComponent>()->camera;
  const float size = kHeight / (2 * pixels_per_cell);
  camera.orthographic_size = size;
  renderer.render(engine);
  engine::Texture& layer = run.colour_layer();
  int step = 0;
  for (auto _ : state) {
    if (motion == 1) {
      camera.position.x = (step % 2 ? 1.0f : 0.0f) / pixels_per_cell;
    } else if (motion == 2) {
      camera.orthographic_size = size * (1 + 0.002f * float(step % 50));
    } else {
      // Cells near the middle of the view, so the change is on screen.
      const int x = kCells / 2 + step % 8, y = kCells / 2 + (step / 8) % 8;
      layer.set_pixel(x, y, step % 2 ? engine::Color{0.1f, 0.6f, 0.3f, 1} : engine::Color::clear());
      layer.apply();
    }
    ++step;
    run.frame();
  }
  state.counters["text_lines"] = renderer.stats().text_lines;
}
BENCHMARK(BM_ZoomedFrame)
    ->Unit(benchmark::kNanosecond)
    ->ArgNames({"px_per_cell", "motion"})
    ->Args({10, 0})
    ->Args({24, 0})
    ->Args({10, 1})
    ->Args({24, 1})
    ->Args({10, 2})
    ->Args({24, 2});

void BM_FullWindowCopy(benchmark::State& state) {
  bench::Offscreen out(kWidth, kHeight);
  sdl::TexturePtr tex(SDL_CreateTexture(out.renderer.get(), SDL_PIXELFORMAT_RGBA32,
                                        SDL_TEXTUREACCESS_STATIC, kWidth, kHeight));
  std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4, 200);
  SDL_UpdateTexture(tex.get(), nullptr, pixels.data(), kWidth * 4);
  for (auto _ : state) {
    SDL_RenderCopy(out.renderer.get(), tex.get(), nullptr, nullptr);
    SDL_RenderPresent(out.renderer.get());
  }
}
BENCHMARK(BM_FullWindowCopy)->Unit(benchmark::kNanosecond);

}  // namespace
