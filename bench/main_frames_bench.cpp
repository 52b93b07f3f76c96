// SPDX-License-Identifier: Apache-2.0
// Frames of the real "Main" screen while a person uses it, fed the input a person gives (drag,
// wheel, pinch, tap, hold-drag, nothing, a wheel notch now and then), drawn offscreen by the
// frame renderer. Each reports its median frame and worst frame, and the median as a multiple of
// one full-window texture copy at the same size, measured in the same run ("x_copy"); the
// notches, how many frames the exact world took to come back after one ("to_exact").
// BM_MainFrameLandscape drives the board beside its side column at 1920 x 1080 and 2560 x 1440.
// BM_Catalogue does the same over a sample of the whole catalogue at three zooms and three
// window shapes (see sample() and BM_Catalogue).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "backends/sdl/render/frame_renderer.h"
#include "bench/main_board.h"
#include "bench/offscreen_target.h"
#include "engine/gfx/camera_component.h"
#include "engine/gfx/png_codec.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace {

enum Gesture { kPan, kWheel, kPinch, kTap, kHoldPaint, kIdle, kWheelRest };
enum Which { kCatalogue, kGenerated, kCamera };

const char* gestureName(int g) {
  static const char* const names[] = {"pan",        "wheel", "pinch",     "tap",
                                      "hold_paint", "idle",  "wheel_rest"};
  return names[g];
}

const bench::Picture& picture(int which) {
  // The largest catalogue picture, a 100 x 100 one of a single colour, whose every cell a
  // hold-drag paints, and a 100 x 100 camera picture with every colour a photo keeps (295), whose
  // palette is the longest.
  static const std::map<int, bench::Picture> pictures = {{kCatalogue, bench::largestCatalogue()},
                                                         {kGenerated, bench::generated(1)},
                                                         {kCamera, bench::generated(295)}};
  return pictures.at(which);
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
  return v[v.size() / 2];
}

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// Median seconds of one full-window texture copy and present at this size, once per size.
double copySeconds(int w, int h) {
  static std::map<std::pair<int, int>, double> measured;
  if (auto it = measured.find({w, h}); it != measured.end()) return it->second;
  bench::Offscreen out(w, h);
  sdl::TexturePtr tex(SDL_CreateTexture(out.renderer.get(), SDL_PIXELFORMAT_RGBA32,
                                        SDL_TEXTUREACCESS_STATIC, w, h));
  std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4, 200);
  SDL_UpdateTexture(tex.get(), nullptr, pixels.data(), w * 4);
  std::vector<double> times;
  for (int i = 0; i < 300; ++i) {
    const auto t = Clock::now();
    SDL_RenderCopy(out.renderer.get(), tex.get(), nullptr, nullptr);
    SDL_RenderPresent(out.renderer.get());
    times.push_back(seconds_since(t));
  }
  return measured[{w, h}] = median(times);
}

// The board open on an offscreen window of the given size, driven frame by frame.
struct Session {
  Session(const bench::Picture& p, int w, int h) : out(w, h), board(p) {
    // As the main loop tells it: the UI and the renderer agree on the window's size.
    board.engine->ui().set_window_size({float(w), float(h)});
    MUST(board.engine->load("Main"));
    step();  // built at the end of this frame
    step();  // set up in this one
    gm = board.engine->scene().root().get_in_children<tessera::GameManager>();
  }
  engine::Input& input() { return board.engine->input(); }
  engine::Camera& camera() { return *gm->mainCamera; }
  // Whether the board lies beside its side column (a landscape or square window).
  bool landscape() const {
    const engine::Object* ui = board.engine->scene().root().find("UI");
    const auto* canvas = ui ? ui->get<engine::Canvas>() : nullptr;
    return canvas && canvas->landscape();
  }
  // The picture's card, in window points.
  engine::Rect card() const {
    const engine::Object* o = board.engine->scene().root().find("UI/LastCells");
    return o ? o->get<engine::RectTransform>()->window_rect() : engine::Rect{};
  }
  // Where gestures happen: the window's middle, or the card's beside the side column.
  engine::Vec2 centre() const {
    if (!landscape()) return {float(out.surface->w) / 2, float(out.surface->h) / 2};
    const engine::Rect r = card();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  // One frame as the main loop runs it: fit, update, draw, present.
  void step() {
    renderer.fit_to_output(*board.engine);
    board.engine->frame(bench::kFrame);
    renderer.render(*board.engine);
    SDL_RenderPresent(out.renderer.get());
  }
  // Wheel notches about the middle of the window until the view is at most `size` high (in
  // world units from its middle), then frames until everything has settled.
  void zoomTo(float size) {
    input().move(centre());
    for (int i = 0; i < 40 && camera().orthographic_size > size; ++i) {
      input().wheel(1);
      step();
    }
    for (int i = 0; i < 30; ++i) step();
  }
  // The same for a view about `cells` cells across the window.
  void zoomAcross(float cells) { zoomTo(cells / 2 / camera().aspect()); }
  // Whether a screen point is well inside the board's view, clear of its frame and the palette.
  bool inView(engine::Vec2 p) const {
    if (landscape()) {
      const engine::Rect r = card();
      const engine::Vec2 m = centre();
      return std::abs(p.x - m.x) < r.w * 0.44f && std::abs(p.y - m.y) < r.h * 0.44f;
    }
    const float w = float(out_w()), h = float(out_h());
    return std::abs(p.x - w / 2) < w * 0.44f && std::abs(p.y - h / 2) < h * 0.24f;
  }
  // Selects the colour with the most cells in view, as a tap on its palette button does.
  void selectColourMostInView() {
    if (!gm->currentColorButton || !gm->currentColorButton->parent()) return;
    std::size_t best = 0, most = 0;
    for (std::size_t i = 0; i < gm->mapping.size(); ++i) {
      std::size_t n = 0;
      for (const int32_t cell : gm->mapping[i]) n += inView(board.cellScreen(*gm, cell));
      if (n > most) best = i, most = n;
    }
    if (engine::Object* button = gm->currentColorButton->parent()->child(best)) {
      gm->colorSelection(*button);
      for (int i = 0; i < 30; ++i) step();
    }
  }
  // Screen points of the unpainted cells of the selected colour in view, nearest the middle
  // first: where taps and a hold-drag paint.
  std::vector<engine::Vec2> paintable() const {
    std::vector<engine::Vec2> out;
    if (!gm->currentList) return out;
    for (const int32_t cell : *gm->currentList)
      if (const engine::Vec2 p = board.cellScreen(*gm, cell); inView(p)) out.push_back(p);
    const engine::Vec2 m = centre();
    const auto far = [&](engine::Vec2 p) { return std::hypot(p.x - m.x, p.y - m.y); };
    std::sort(out.begin(), out.end(),
              [&](engine::Vec2 a, engine::Vec2 b) { return far(a) < far(b); });
    return out;
  }
  int out_w() const { return out.surface->w; }
  int out_h() const { return out.surface->h; }
  // A window pixel's cell size.
  float cellPixels() const {
    return float(out.surface->h) * gm->mainCamera->viewport.h /
           (2 * gm->mainCamera->orthographic_size);
  }

  bench::Offscreen out;
  sdl::FrameRenderer renderer{out.renderer.get(), TESSERA_FONTS};
  bench::Board board;
  tessera::GameManager* gm = nullptr;
};

// A gesture fed to a session frame by frame: begin() starts what it continues (a press, a
// pinch), next(k) gives frame k's input.
struct Gesturer {
  Gesture gesture;
  Session* session;
  engine::Vec2 c;
  float unit;                       // the gestures scale with the window
  std::vector<engine::Vec2> cells;  // where taps and the hold-drag go, in turn

  // Beside the side column they scale with the card, which is as wide as a 540 window's card
  // (500 points) at unit 1.
  Gesturer(Gesture g, Session& s)
      : gesture(g),
        session(&s),
        c(s.centre()),
        unit(s.landscape() ? s.card().w / 500 : float(s.out_w()) / 540) {}
  void begin() {
    engine::Input& in = session->input();
    switch (gesture) {
      case kPan:
        in.press(0, c);
        session->step();
        break;
      case kPinch:
        in.set_has_touch(true);
        in.touch_begin(0, {c.x - 100 * unit, c.y});
        in.touch_begin(1, {c.x + 100 * unit, c.y});
        session->step();
        break;
      case kHoldPaint:
        session->selectColourMostInView();
        cells = session->paintable();
        in.press(0, cells.empty() ? c : cells.front());
        for (int i = 0; i < 30; ++i) session->step();  // held still past the hold time
        break;
      case kTap:
        session->selectColourMostInView();
        cells = session->paintable();
        break;
      default:
        break;
    }
  }
  void next(int k) {
    engine::Input& in = session->input();
    const float cell = session->cellPixels();
    // The next cell of the selected colour (a tap is two frames), else around the middle.
    const std::size_t n = std::size_t(gesture == kTap ? k / 2 : k + 1);
    const engine::Vec2 at =
        n < cells.size() ? cells[n] : engine::Vec2{c.x + float(k % 16 - 8) * cell, c.y};
    switch (gesture) {
      case kPan: {
        // Back and forth, 6 pixels a frame (at 540 wide) for 40 frames each way, in whole
        // pixels as a mouse moves.
        const float dx = std::round(((k / 40) % 2 ? -6.0f : 6.0f) * unit);
        const engine::Vec2 p = in.mouse_position();
        in.move({p.x + dx, p.y + std::round(0.5f * dx)});
        break;
      }
      case kWheel:
        in.move(c);
        in.wheel((k / 3) % 2 ? -0.25f : 0.25f);
        break;
      case kPinch: {
        const float d = (100 + float(k % 20 < 10 ? k % 20 : 20 - k % 20) * 4) * unit;
        in.touch_move(0, {c.x - d, c.y});
        in.touch_move(1, {c.x + d, c.y});
        break;
      }
      case kTap:
        if (k % 2 == 0)
          in.press(0, at);
        else
          in.release(0, at);
        break;
      case kHoldPaint:
        in.move(at);
        break;
      case kWheelRest:
        // A notch, in and out in turn, then the view at rest until the exact world is back.
        if (k % 12 == 0) {
          in.move(c);
          in.wheel((k / 12) % 2 ? -1.0f : 1.0f);
        }
        break;
      case kIdle:
        break;
    }
  }
};

// One measured frame.
double timedStep(Session& s) {
  const auto t = Clock::now();
  s.step();
  return seconds_since(t);
}

// The frames of one gesture on one picture in a window of w x h.
void runFrames(benchmark::State& state, Gesture gesture, int which, int w, int h) {
  static const char* const labels[] = {" largest_catalogue", " 100x100", " camera_100x100_295"};
  state.SetLabel(std::string(gestureName(gesture)) + labels[which]);
  auto session = std::make_unique<Session>(picture(which), w, h);
  // Close enough that the numbers show: about 20 cells across the width.
  session->zoomTo(18);
  auto g = std::make_unique<Gesturer>(gesture, *session);
  g->begin();
  int k = 0;
  std::vector<double> times;
  int since = -1, to_exact = 0;
  for (auto _ : state) {
    g->next(k);
    const double spent = timedStep(*session);
    state.SetIterationTime(spent);
    times.push_back(spent);
    if (gesture == kWheelRest) {
      // Frames from the notch to the first exact one (all of them while it never came).
      if (k % 12 == 0) {
        if (since >= 0) to_exact = std::max(to_exact, since);
        since = 0;
      } else if (since >= 0) {
        ++since;
        if (session->renderer.exact()) {
          to_exact = std::max(to_exact, since);
          since = -1;
        }
      }
    }
    ++k;
    // The cells in view painted, by taps or by the hold: a fresh board, so that every frame
    // paints.
    const int frames = int(std::min<std::size_t>(g->cells.size(), 256)) - 1;
    if (frames >= 8 &&
        ((gesture == kTap && k >= 2 * frames) || (gesture == kHoldPaint && k >= frames))) {
      session = std::make_unique<Session>(picture(which), w, h);
      session->zoomTo(18);
      g = std::make_unique<Gesturer>(gesture, *session);
      g->begin();
      k = 0;
    }
  }
  const double copy = copySeconds(w, h);
  const double med = median(times);
  state.counters["median_us"] = med * 1e6;
  const auto worst = std::max_element(times.begin(), times.end());
  state.counters["worst_us"] = worst == times.end() ? 0 : *worst * 1e6;
  // Which frame of the run it was: the first ones start the gesture.
  state.counters["worst_at"] = double(worst - times.begin());
  state.counters["copy_us"] = copy * 1e6;
  state.counters["x_copy"] = copy > 0 ? med / copy : 0;
  state.counters["painted"] = session->gm->totalColorPixels;
  state.counters["cells"] = double(g->cells.size());
  if (gesture == kWheelRest) state.counters["to_exact"] = to_exact;
}

// range(0) the gesture, range(1) the picture, range(2) the window's width (portrait, 9 : 16).
void BM_MainFrame(benchmark::State& state) {
  const int w = int(state.range(2));
  runFrames(state, Gesture(state.range(0)), int(state.range(1)), w, w * 16 / 9);
}
BENCHMARK(BM_MainFrame)
    ->ArgNames({"gesture", "picture", "width"})
    ->ArgsProduct({{kPan, kWheel, kPinch, kTap, kHoldPaint, kIdle, kWheelRest},
                   {kCatalogue, kGenerated, kCamera},
                   {540, 1080}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The same beside the side column: range(2) the window's width (landscape, 16 : 9).
void BM_MainFrameLandscape(benchmark::State& state) {
  const int w = int(state.range(2));
  runFrames(state, Gesture(state.range(0)), int(state.range(1)), w, w * 9 / 16);
}
BENCHMARK(BM_MainFrameLandscape)
    ->ArgNames({"gesture", "picture", "width"})
    ->ArgsProduct({{kPan, kWheel, kPinch, kTap, kHoldPaint},
                   {kCatalogue, kGenerated},
                   {1920, 2560}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The pictures the catalogue sweep opens: a stratified sample of the catalogue (every category,
// size class and colour-count class), then camera pictures of 50, 75 and 100 cells with every
// colour a photo keeps (295 at 100 cells).
struct Sampled {
  std::string name;
  bench::Picture picture;
};

int sizeClass(int side) {
  return side <= 32 ? 0 : side <= 40 ? 1 : side <= 48 ? 2 : side <= 60 ? 3 : 4;
}
int colourClass(int n) {
  return n <= 8 ? 0 : n <= 16 ? 1 : n <= 32 ? 2 : n <= 64 ? 3 : 4;
}

const std::vector<Sampled>& sample() {
  static const std::vector<Sampled> pictures = [] {
    // TESSERA_BENCH_PICTURES caps the catalogue pictures (a quick run); at least 60 otherwise.
    const char* cap = std::getenv("TESSERA_BENCH_PICTURES");
    const std::size_t wanted = cap ? std::size_t(std::max(1, std::atoi(cap))) : 60;
    struct Candidate {
      int category, index, w, h, colours;
    };
    std::map<std::tuple<int, int, int>, std::vector<Candidate>> strata;
    for (int cat = 0; cat < 10; ++cat) {
      const std::filesystem::path dir =
          std::filesystem::path(TESSERA_ASSETS) / "List" / std::to_string(cat) / "Color";
      for (int i = 0; std::filesystem::exists(dir / (std::to_string(i) + ".png")); ++i) {
        engine::Texture t;
        if (!engine::decode_png(bench::readFile(dir / (std::to_string(i) + ".png")), t).ok())
          continue;
        std::set<uint32_t> colours;
        for (int y = 0; y < t.height(); ++y)
          for (int x = 0; x < t.width(); ++x) {
            const engine::Color c = t.get_pixel(x, y);
            if (c.a <= 0) continue;
            colours.insert(uint32_t(engine::to_byte(c.r)) << 16 |
                           uint32_t(engine::to_byte(c.g)) << 8 | engine::to_byte(c.b));
          }
        const Candidate k{cat, i, t.width(), t.height(), int(colours.size())};
        strata[{cat, sizeClass(std::max(k.w, k.h)), colourClass(k.colours)}].push_back(k);
      }
    }
    // Round by round, the next picture of every stratum (spread over its list), until enough.
    std::vector<Sampled> out;
    std::size_t taken = 0;
    for (std::size_t round = 0; taken < wanted; ++round) {
      bool any = false;
      for (auto& [key, list] : strata) {
        if (round >= list.size() || taken >= wanted) continue;
        any = true;
        const std::size_t step = std::max<std::size_t>(1, list.size() / 4);
        const Candidate& k = list[(round * step + round / 4) % list.size()];
        out.push_back({std::to_string(k.category) + "/" + std::to_string(k.index) + " (" +
                           std::to_string(k.w) + "x" + std::to_string(k.h) + ", " +
                           std::to_string(k.colours) + " col)",
                       bench::catalogue(k.category, k.index)});
        ++taken;
      }
      if (!any) break;
    }
    for (const int side : cap ? std::vector<int>{50} : std::vector<int>{50, 75, 100})
      out.push_back({"camera " + std::to_string(side) + "x" + std::to_string(side) + " (295 col)",
                     bench::generated(295, side)});
    return out;
  }();
  return pictures;
}

enum Zoom { kReset, kAcross30, kAcross12 };
const char* zoomName(int z) {
  static const char* const names[] = {"reset", "30_across", "12_across"};
  return names[z];
}

// range(0) the gesture, range(1) the zoom, range(2) and range(3) the window's size. Every
// sampled picture is opened at that zoom and given 48 frames of the gesture; reported are the
// median over the pictures of each picture's median frame and the worst of those (as multiples
// of a full-window copy), and the worst single frame, with the pictures they came from.
void BM_Catalogue(benchmark::State& state) {
  const auto gesture = Gesture(state.range(0));
  const auto zoom = Zoom(state.range(1));
  const int w = int(state.range(2)), h = int(state.range(3));
  constexpr int kFrames = 48;
  std::vector<double> medians;
  std::vector<std::string> names;
  double worst = 0;
  std::string worst_name;
  for (auto _ : state) {
    for (const Sampled& p : sample()) {
      // TESSERA_BENCH_ONLY: only the pictures whose name holds it (to profile one).
      if (const char* only = std::getenv("TESSERA_BENCH_ONLY");
          only && p.name.find(only) == std::string::npos)
        continue;
      Session session(p.picture, w, h);
      if (zoom == kAcross30) session.zoomAcross(30);
      if (zoom == kAcross12) session.zoomAcross(12);
      Gesturer g(gesture, session);
      g.begin();
      std::vector<double> times;
      for (int k = 0; k < kFrames; ++k) {
        g.next(k);
        times.push_back(timedStep(session));
      }
      medians.push_back(median(times));
      names.push_back(p.name);
      if (const double m = *std::max_element(times.begin(), times.end()); m > worst)
        worst = m, worst_name = p.name;
    }
    state.SetIterationTime(1);
  }
  const double copy = copySeconds(w, h);
  const std::size_t at =
      std::size_t(std::max_element(medians.begin(), medians.end()) - medians.begin());
  state.counters["pictures"] = double(sample().size());
  state.counters["copy_us"] = copy * 1e6;
  state.counters["median_x"] = copy > 0 ? median(medians) / copy : 0;
  state.counters["worst_median_x"] = copy > 0 && !medians.empty() ? medians[at] / copy : 0;
  state.counters["worst_ms"] = worst * 1e3;
  state.SetLabel(std::string(gestureName(gesture)) + " " + zoomName(zoom) + "; worst median " +
                 (medians.empty() ? "" : names[at]) + "; worst frame " + worst_name);
}
BENCHMARK(BM_Catalogue)
    ->ArgNames({"gesture", "zoom", "w", "h"})
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (const auto& [w, h] : {std::pair{540, 960}, {1080, 1920}, {1920, 1080}})
        for (const int z : {kReset, kAcross30, kAcross12})
          for (const int g : {kPan, kWheel, kPinch, kTap, kHoldPaint}) b->Args({g, z, w, h});
    })
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
