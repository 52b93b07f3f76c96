// SPDX-License-Identifier: Apache-2.0
// The browsing screens' costs beside what they are judged against: loading the largest
// category (127 pictures, one a frame) against decoding its 127 PNGs alone, and a frame of the
// picture list while a person scrolls it against a full-window copy on the same renderer.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/audio/music_object.h"
#include "app/catalogue/global_values.h"
#include "app/catalogue/loading_script.h"
#include "app/catalogue/storage_layout.h"
#include "app/category/category_screen.h"
#include "app/gallery/gallery_screen.h"
#include "app/home/home.h"
#include "backends/desktop/files/asset_resources.h"
#include "backends/desktop/files/file_preferences.h"
#include "backends/desktop/files/file_storage.h"
#include "backends/sdl/render/frame_renderer.h"
#include "bench/offscreen_target.h"
#include "engine/gfx/png_codec.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/recycling_list.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kAnimals = 0;
constexpr const char* kGrid = "Canvas/Content/GridArea/Grid";

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}

// A fresh data folder, as on a first run: no thumbnails, no preferences. Removed at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tessera-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class NoUrls final : public engine::UrlOpener {
 public:
  engine::Result<void> open_url(std::string_view) override { return {}; }
};

// The services of a run on the real assets and a fresh data folder, and a headless engine with
// the browsing screens and the long-lived music object with its picture loader, as the program
// makes them (without a sound device).
struct BrowseRun {
  TempFolder data;
  desktop::AssetResources resources{{TESSERA_ASSETS}};
  desktop::FileStorage storage{data.path()};
  desktop::FilePreferences prefs{data.path() / "preferences"};
  NoUrls urls;
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
  engine::Object* music = nullptr;

  explicit BrowseRun(engine::Vec2 window) {
    tessera::GlobalValues::resetForRun();
    engine->ui().set_window_size(window);
    const tessera::MusicServices sound{&prefs, &resources, nullptr};
    const engine::Template musicObject([sound, this](engine::Object& parent) -> engine::Object& {
      engine::Object& object = tessera::makeMusicObject(parent, sound);
      auto& loader = object.add<tessera::LoadingScript>();
      loader.storage = &storage;
      loader.resources = &resources;
      return object;
    });
    music = tessera::startRun(engine->scene().root(), musicObject);
    tessera::registerCategoryScreen(*engine, {&engine->input(), &resources});
    tessera::registerGalleryScreen(*engine, {&engine->input(), &prefs, &resources, &urls, {}});
    // Screens a stray click could open; built empty so the run can tell it left the list.
    for (const char* name : {"Home", "Main"}) engine->screens().add(name, [](engine::Object&) {});
  }
  ~BrowseRun() {
    engine.reset();  // the screens and the music object go before the lists they show
    tessera::GlobalValues::resetForRun();
  }
  BrowseRun(const BrowseRun&) = delete;
  BrowseRun& operator=(const BrowseRun&) = delete;

  tessera::LoadingScript* loader() const {
    return music ? music->get<tessera::LoadingScript>() : nullptr;
  }
  // Loads a screen and runs its start.
  bool open(const char* screen) {
    if (!engine->load(screen).ok()) return false;
    engine->frame(kFrame);  // built at the end of this frame
    engine->frame(kFrame);  // started in this one
    return engine->current_screen() == screen;
  }
};

// The greyscale PNGs of a category as they lie in the assets.
std::vector<std::vector<uint8_t>> categoryFiles(const engine::Resources& resources, int c) {
  std::vector<std::vector<uint8_t>> files;
  for (int i = 0; i < tessera::GlobalValues::totalModels[static_cast<std::size_t>(c)]; ++i)
    files.push_back(resources.load(tessera::resources::catalogueGrey(c, i)));
  return files;
}

// The time of each decode alone, in microseconds; empty when one fails.
std::vector<double> decodeTimes(const std::vector<std::vector<uint8_t>>& files) {
  std::vector<double> times;
  for (const auto& bytes : files) {
    engine::Texture texture;
    const auto start = Clock::now();
    const bool ok = engine::decode_png(bytes, texture).ok();
    times.push_back(microseconds(Clock::now() - start));
    benchmark::DoNotOptimize(texture.width());
    if (!ok) return {};
  }
  return times;
}

// The first visit of Animals in a run: the category screen is up, the loader is started as
// the category's cell starts it, and frames run until the picture list is the screen. Every frame
// is timed; so is each of the 127 decodes alone, in the same iteration, to set each frame against
// the decode it did.
void BM_LoadLargestCategory(benchmark::State& state) {
  const auto files = [] {
    desktop::AssetResources resources({TESSERA_ASSETS});
    return categoryFiles(resources, kAnimals);
  }();
  const std::size_t count = static_cast<std::size_t>(tessera::GlobalValues::totalModels[kAnimals]);
  // The picture list's background, decoded as the list is built in the last frame.
  const std::vector<std::vector<uint8_t>> background = {
      desktop::AssetResources({TESSERA_ASSETS}).load("Backgrounds/gallery")};
  double longest = 0, worst = 0, longestBeyond = 0, longestBeyondBefore = 0, total = 0, decodes = 0,
         longestDecode = 0;
  double lastFrame = 0, galleryStart = 0, backgroundDecode = 0;
  int frames = 0, runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<BrowseRun>(engine::Vec2{540, 960});
    if (run->data.path().empty() || !run->open("Category") || !run->loader()) {
      state.SkipWithError("no data folder, category screen or loader");
      break;
    }
    const auto& list = tessera::GlobalValues::listofList[kAnimals];
    std::vector<double> frameTimes;
    std::vector<int> decoded;  // per frame, the picture it decoded, or -1
    tessera::GlobalValues::currentCategory = kAnimals;
    state.ResumeTiming();

    run->loader()->loadAllSprites();
    while (run->engine->current_screen() != "Gallery" && frameTimes.size() < 10 * count) {
      const std::size_t before = list.size();
      const auto start = Clock::now();
      run->engine->frame(kFrame);
      frameTimes.push_back(microseconds(Clock::now() - start));
      decoded.push_back(list.size() == before + 1 ? static_cast<int>(before) : -1);
    }

    state.PauseTiming();
    const auto start = Clock::now();
    run->engine->frame(kFrame);  // the list's first frame: its start binds the rows in sight
    const double firstListFrame = microseconds(Clock::now() - start);
    const std::vector<double> decodeUs = decodeTimes(files);
    const std::vector<double> backgroundUs = decodeTimes(background);
    const engine::Object* grid = run->engine->scene().find(kGrid);
    const auto* rows = grid ? grid->get<engine::RecyclingList>() : nullptr;
    if (run->engine->current_screen() != "Gallery" || list.size() != count ||
        decodeUs.size() != count || backgroundUs.size() != 1 || !rows || rows->views_made() == 0) {
      state.SkipWithError("the load did not end on the picture list with every picture");
      break;
    }
    for (std::size_t f = 0; f < frameTimes.size(); ++f) {
      const double d = decoded[f] >= 0 ? decodeUs[static_cast<std::size_t>(decoded[f])] : 0;
      longestBeyond = std::max(longestBeyond, frameTimes[f] - d);
      // The same without the last frame, which also swaps the screens.
      if (f + 1 < frameTimes.size())
        longestBeyondBefore = std::max(longestBeyondBefore, frameTimes[f] - d);
    }
    const double runLongest = *std::max_element(frameTimes.begin(), frameTimes.end());
    longest += runLongest;
    worst = std::max(worst, runLongest);
    for (double t : frameTimes) total += t;
    for (double t : decodeUs) decodes += t;
    longestDecode = std::max(longestDecode, *std::max_element(decodeUs.begin(), decodeUs.end()));
    lastFrame += frameTimes.back();
    galleryStart += firstListFrame;
    backgroundDecode += backgroundUs[0];
    frames += static_cast<int>(frameTimes.size());
    ++runs;
    run.reset();
    state.ResumeTiming();
  }
  if (runs == 0) return;
  const double n = runs;
  state.counters["frames"] = frames / n;
  state.counters["longest_frame_ms"] = longest / n / 1000;
  state.counters["worst_frame_ms"] = worst / 1000;
  state.counters["longest_beyond_decode_ms"] = longestBeyond / 1000;
  state.counters["longest_beyond_decode_before_last_ms"] = longestBeyondBefore / 1000;
  state.counters["last_frame_ms"] = lastFrame / n / 1000;  // the last decode and the list built
  state.counters["total_before_last_ms"] = (total - lastFrame) / n / 1000;
  state.counters["list_start_frame_ms"] = galleryStart / n / 1000;
  state.counters["list_background_decode_ms"] = backgroundDecode / n / 1000;
  state.counters["total_ms"] = total / n / 1000;
  state.counters["decodes_ms"] = decodes / n / 1000;
  state.counters["longest_decode_ms"] = longestDecode / 1000;
  state.counters["total_over_decodes"] = total / decodes;
  state.counters["longest_frame_over_mean_decode"] =
      longest / (decodes / static_cast<double>(count));
}
BENCHMARK(BM_LoadLargestCategory)->Unit(benchmark::kMillisecond);

// A full-window copy on a software renderer of this size, the yardstick of a frame.
struct WindowCopy {
  WindowCopy(bench::Offscreen& out, int width, int height)
      : renderer(out.renderer.get()),
        texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width,
                                  height)) {
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 200);
    SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), width * 4);
  }
  void operator()() const {
    SDL_RenderCopy(renderer, texture.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
  // The median of `times` copies, in microseconds.
  double median_us(int times) const {
    std::vector<double> t;
    for (int i = 0; i < times; ++i) {
      const auto start = Clock::now();
      (*this)();
      t.push_back(microseconds(Clock::now() - start));
    }
    return median(std::move(t));
  }
  SDL_Renderer* renderer;
  sdl::TexturePtr texture;
};

// A person scrolling the picture list: range(2) 0 drags, pressing and moving range(3) window
// pixels a frame over most of the list's height, then lifting; 1 flings, in quick strokes of
// four frames of range(3) pixels each, lifted while still moving; 2 turns the wheel a notch a
// frame. The direction turns at either end of the list, so every frame moves it. 3 leaves the
// list still, to see what a frame costs without scrolling.
enum Motion { kDrag, kFling, kWheel, kStill };

class Scroller {
 public:
  Scroller(engine::Input& input, const engine::RecyclingList& list, engine::Vec2 window,
           Motion motion, float step)
      : input_(input),
        list_(list),
        motion_(motion),
        step_(step),
        x_(window.x / 2),
        low_(window.y * 0.1f),
        high_(window.y * 0.75f) {
    input_.move({x_, low_});
  }

  // The input of the coming frame.
  void next() {
    if (motion_ == kStill) return;
    turnAtTheEnds();
    if (motion_ == kWheel) {
      input_.wheel(down_ ? -1.0f : 1.0f);
      return;
    }
    if (!pressed_) {
      // Dragging the finger up shows what lies further down.
      y_ = down_ ? low_ : high_;
      input_.press(0, {x_, y_});
      pressed_ = true;
      moves_ = 0;
      return;
    }
    y_ += down_ ? step_ : -step_;
    constexpr int kFlingFrames = 4;
    if (y_ > high_ || y_ < low_ || (motion_ == kFling && ++moves_ > kFlingFrames)) {
      input_.release(0, {x_, std::clamp(y_, low_, high_)});
      pressed_ = false;
      return;
    }
    input_.move({x_, y_});
  }

 private:
  void turnAtTheEnds() {
    if (pressed_) return;  // a stroke keeps its direction
    const float offset = list_.scroll_offset(), end = list_.max_scroll_offset();
    if (down_ && offset >= end - 1) down_ = false;
    if (!down_ && offset <= 1) down_ = true;
  }

  engine::Input& input_;
  const engine::RecyclingList& list_;
  Motion motion_;
  float step_;
  float x_, low_, high_, y_ = 0;
  bool pressed_ = false, down_ = true;
  int moves_ = 0;
};

// Animals' 127 pictures decoded into their list, as the loader leaves them.
bool fillAnimals(const engine::Resources& resources) {
  auto& list = tessera::GlobalValues::listofList[kAnimals];
  list.clear();
  for (const auto& bytes : categoryFiles(resources, kAnimals)) {
    auto texture = std::make_shared<engine::Texture>();
    if (!engine::decode_png(bytes, *texture).ok()) return false;
    texture->set_filter(engine::Filter::Point);
    list.push_back(engine::Sprite::whole(std::move(texture)));
  }
  return true;
}

// One frame of the picture list (engine frame, drawing, present) while it scrolls, on an
// offscreen software renderer of range(0) x range(1); the median and the worst frame are set
// beside the median full-window copy measured in the same run ("x_copy", "worst_x_copy").
void BM_GalleryScrollFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const engine::Vec2 window{static_cast<float>(width), static_cast<float>(height)};
  bench::Offscreen out(width, height);
  sdl::FrameRenderer renderer(out.renderer.get(), TESSERA_FONTS);
  BrowseRun run(window);
  engine::Engine& engine = *run.engine;
  engine.add_hook(engine::Stage::BeforeUpdate, [&] {
    renderer.fit_to_output(engine);
    engine.ui().set_window_size(window);
  });
  tessera::GlobalValues::currentCategory = kAnimals;
  if (run.data.path().empty() || !fillAnimals(run.resources) || !run.open("Gallery")) {
    state.SkipWithError("no data folder, or the picture list did not open with Animals");
    return;
  }
  engine::Object* grid = engine.scene().find(kGrid);
  auto* list = grid ? grid->get<engine::RecyclingList>() : nullptr;
  if (!list || list->row_count() == 0) {
    state.SkipWithError("the picture list has no rows");
    return;
  }
  renderer.render(engine);  // first frame: uploads and text rasterising
  Scroller scroller(engine.input(), *list, window, Motion(state.range(2)),
                    static_cast<float>(state.range(3)));
  const WindowCopy copy(out, width, height);
  const double copyUs = copy.median_us(1000);
  std::vector<double> frames;
  float travelled = 0, last = list->scroll_offset();
  for (auto _ : state) {
    const auto start = Clock::now();
    scroller.next();
    engine.frame(kFrame);
    renderer.render(engine);
    SDL_RenderPresent(out.renderer.get());
    frames.push_back(microseconds(Clock::now() - start));
    travelled += std::abs(list->scroll_offset() - last);
    last = list->scroll_offset();
  }
  if (engine.current_screen() != "Gallery") {
    state.SkipWithError("the scroll opened another screen");
    return;
  }
  const double frameUs = median(frames);
  const double worstUs = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
  state.counters["median_us"] = frameUs;
  state.counters["worst_us"] = worstUs;
  state.counters["copy_us"] = copyUs;
  state.counters["x_copy"] = frameUs / copyUs;
  state.counters["worst_x_copy"] = worstUs / copyUs;
  state.counters["rows_made"] = list->views_made();
  state.counters["rows_scrolled"] =
      travelled / (list->content_height() / static_cast<float>(list->row_count()));
  state.counters["uploads"] = static_cast<double>(renderer.textures().uploads());
}
BENCHMARK(BM_GalleryScrollFrame)
    ->Unit(benchmark::kMicrosecond)
    ->ArgNames({"w", "h", "motion", "px"})
    ->Args({540, 960, kDrag, 8})
    ->Args({540, 960, kDrag, 40})
    ->Args({540, 960, kFling, 60})
    ->Args({540, 960, kWheel, 0})
    ->Args({540, 960, kStill, 0})
    ->Args({1080, 1920, kDrag, 16})
    ->Args({1080, 1920, kDrag, 80})
    ->Args({1080, 1920, kFling, 120})
    ->Args({1080, 1920, kWheel, 0})
    ->Args({1080, 1920, kStill, 0})
    // Landscape desktop windows: five columns a row.
    ->Args({1920, 1080, kDrag, 16})
    ->Args({1920, 1080, kDrag, 80})
    ->Args({1920, 1080, kFling, 120})
    ->Args({1920, 1080, kWheel, 0})
    ->Args({1920, 1080, kStill, 0})
    ->Args({2560, 1440, kDrag, 21})
    ->Args({2560, 1440, kDrag, 107})
    ->Args({2560, 1440, kFling, 160})
    ->Args({2560, 1440, kWheel, 0})
    ->Args({2560, 1440, kStill, 0});

void BM_FullWindowCopy(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  bench::Offscreen out(width, height);
  const WindowCopy copy(out, width, height);
  for (auto _ : state) copy();
}
BENCHMARK(BM_FullWindowCopy)
    ->Unit(benchmark::kMicrosecond)
    ->ArgNames({"w", "h"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Args({1920, 1080})
    ->Args({2560, 1440});

}  // namespace
