// The colouring board's costs beside what they are judged against: setting a board up (decode,
// scan, palette, number texts) against decoding its two PNGs alone, painting one cell (the
// colour layer's upload), and an offscreen frame while hold-to-paint runs, to be set beside
// bench_offscreen_frame's full-window copy; and a frame with the last cells ringed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "app/board/board_scan.h"
#include "app/board/game_manager.h"
#include "app/board/main_screen.h"
#include "app/catalogue/global_values.h"
#include "backends/sdl/frame_renderer.h"
#include "backends/sdl/texture_cache.h"
#include "bench/offscreen_target.h"
#include "engine/gfx/png_codec.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr float kFrame = 1.0f / 60;

std::vector<uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<uint8_t> encoded(const engine::Texture& t) {
  auto bytes = engine::encode_png(t);
  return bytes.ok() ? bytes.value() : std::vector<uint8_t>{};
}

// The two PNGs of a picture.
struct Picture {
  std::vector<uint8_t> color, grey;
};

// The largest catalogue picture (100 x 100 cells).
Picture largestCatalogue() {
  const std::filesystem::path list = std::filesystem::path(TESSERA_ASSETS) / "List/9";
  return {readFile(list / "Color/0.png"), readFile(list / "Grey/0.png")};
}

// 100 x 100 cells in `colours` distinct colours (each channel in tenths, so rounding keeps them
// apart), each colour's cells spread over the picture.
Picture generated(int colours) {
  engine::Texture color(100, 100), grey(100, 100);
  for (int k = 0; k < 100 * 100; ++k) {
    const int n = (k * 7919) % colours;
    const engine::Color c{static_cast<float>(n % 11) / 10, static_cast<float>(n / 11 % 11) / 10,
                          static_cast<float>(n / 121 % 11) / 10, 1};
    color.set_pixel(k % 100, k / 100, c);
    const float v = (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
    grey.set_pixel(k % 100, k / 100, {v, v, v, 1});
  }
  return {encoded(color), encoded(grey)};
}

const Picture& picture(int which) {
  static const std::map<int, Picture> pictures = {
      {0, largestCatalogue()}, {1, generated(1000)}, {2, generated(1)}};
  return pictures.at(which);
}

class MemoryResources : public engine::Resources {
 public:
  explicit MemoryResources(const Picture& p) : picture_(p) {}
  std::vector<uint8_t> load(std::string_view path) const override {
    if (path == "List/0/Color/0") return picture_.color;
    if (path == "List/0/Grey/0") return picture_.grey;
    return {};
  }
  std::optional<std::filesystem::path> locate(std::string_view) const override { return {}; }

 private:
  const Picture& picture_;
};

class MemoryPreferences : public engine::Preferences {
 public:
  int32_t get_int(std::string_view, int32_t) const override { return 1; }
  engine::Result<void> set_int(std::string_view, int32_t) override { return {}; }
  bool has_key(std::string_view) const override { return true; }
  engine::Result<void> delete_key(std::string_view) override { return {}; }
};

// No saved progress, and writes go nowhere.
class NoStorage : public engine::Storage {
 public:
  std::filesystem::path data_dir() const override { return "/nowhere"; }
  bool exists(std::string_view) const override { return false; }
  std::vector<uint8_t> read_all(std::string_view) const override { return {}; }
  engine::Result<void> write_all(std::string_view, std::span<const uint8_t>) override { return {}; }
  engine::Result<void> remove(std::string_view) override { return {}; }
  engine::Result<void> create_dirs(std::string_view) override { return {}; }
  engine::Result<std::string> set_aside(std::string_view, std::string_view) override {
    return engine::fail("nothing to move");
  }
  std::vector<std::string> list(std::string_view, std::string_view) const override { return {}; }
};

// The "Main" screen on a headless engine, showing picture 0/0.
struct Board {
  MemoryResources resources;
  MemoryPreferences prefs;
  NoStorage storage;
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();

  explicit Board(const Picture& p) : resources(p) {
    tessera::GlobalValues::resetForRun();
    tessera::registerMainScreen(
        *engine, {&engine->input(), &resources, &storage, &prefs, &engine->ui(), {}, {}, {}});
  }
  // Loads the screen and runs its set-up.
  tessera::GameManager& open() {
    (void)engine->load("Main");
    engine->frame(kFrame);  // built at the end of this frame
    engine->frame(kFrame);  // set up in this one
    return *engine->scene().root().get_in_children<tessera::GameManager>();
  }
  engine::Vec2 cellScreen(const tessera::GameManager& gm, int k) const {
    const engine::Vec3 p = gm.spriteController->position();
    const float x = static_cast<float>(k % 100), y = static_cast<float>(k / 100);
    return gm.mainCamera
        ->world_to_screen({p.x - gm.offset.x + x + 0.5f, p.y - gm.offset.y + y + 0.5f, 0})
        .xy();
  }
};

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
  (void)engine::decode_png(p.color, color);
  for (auto _ : state) {
    engine::Texture layer(color.width(), color.height()), highlight(color.width(), color.height());
    benchmark::DoNotOptimize(tessera::scanPicture(color, layer, highlight, false).totalPixels);
  }
}
BENCHMARK(BM_Scan)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);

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
