// SPDX-License-Identifier: Apache-2.0
// A scroll view's content that moves by whole pixels is moved as one copy of what was drawn,
// and only the rest is drawn again: every frame must still be the frame a fresh renderer
// draws from scratch, whatever the list, the drifting strip over it and the texts do.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <SDL_ttf.h>
#include "backends/sdl/render/frame_renderer.h"
#include "engine/gfx/camera_component.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "tests/unit/test_names.h"

namespace sdl {
namespace {

using engine::Color;
using engine::Object;
using engine::RectTransform;
using engine::Vec2;

const char* const kFonts = TESSERA_SOURCE_DIR "/assets/fonts";
constexpr int kRows = 14;
constexpr float kRow = 300;  // reference units

std::shared_ptr<engine::Texture> pattern(int w, int h, engine::PixelFormat format,
                                         engine::Filter filter, float alpha_edge) {
  auto t = std::make_shared<engine::Texture>(w, h, format);
  t->set_filter(filter);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      t->set_pixel(x, y,
                   {float((x * 37) % 255) / 255, float((y * 61) % 255) / 255,
                    float(((x + y) * 13) % 255) / 255, edge ? alpha_edge : 1});
    }
  t->apply();
  return t;
}

// A screen like a picture list: an opaque backdrop, a drifting strip under the top of the
// list, the list of rows (a card, a picture fitted to its aspect, a label) in a clipped scroll
// view, and a translucent band and a text over the list's top edge that stay where they are.
void build(Object& root) {
  root.create_child("Camera").add<engine::CameraComponent>(6.0f);
  Object& ui = root.create_child("UI");
  ui.add<engine::Canvas>();
  Object& back = ui.create_child("Back");
  RectTransform::stretch(back);
  back.add<engine::Image>(std::nullopt, Color{0.96f, 0.95f, 0.93f, 1});
  Object& strip = back.create_child("Strip");
  strip.add<RectTransform>(Vec2{0, 1}, Vec2{1, 1}, Vec2{0, -420}, Vec2{0, 0});
  auto& raw = strip.add<engine::RawImage>();
  raw.texture = pattern(97, 20, engine::PixelFormat::RGB24, engine::Filter::Bilinear, 1);  // opaque
  raw.repeat_x = true;

  Object& list = ui.create_child("List");
  list.add<RectTransform>(Vec2{0, 0}, Vec2{1, 1}, Vec2{0, 0}, Vec2{0, -330.5f});
  list.add<engine::RectMask>();
  auto& view = list.add<engine::ScrollView>();
  view.inertia = true;
  Object& rows = list.create_child("Rows");
  view.set_content(rows.add<RectTransform>(Vec2{0, 1}, Vec2{1, 1}, Vec2{0, -kRows * kRow},
                                           Vec2{0, 0}, Vec2{0.5f, 1}));
  const auto card = pattern(16, 16, engine::PixelFormat::RGBA32, engine::Filter::Bilinear, 0.3f);
  for (int i = 0; i < kRows; ++i) {
    Object& row = rows.create_child(std::to_string(i));
    row.add<RectTransform>(Vec2{0, 1}, Vec2{1, 1}, Vec2{40.25f, -(i + 1) * kRow + 16},
                           Vec2{-40.25f, -i * kRow - 16});
    row.add<engine::Image>(engine::Sprite::whole(card));
    Object& picture = row.create_child("Picture");
    picture.add<RectTransform>(Vec2{0, 0}, Vec2{0.5f, 1}, Vec2{20.5f, 20}, Vec2{-20, -20.3f});
    auto& image = picture.add<engine::Image>(engine::Sprite::whole(pattern(
        10 + i, 7, engine::PixelFormat::RGBA32, engine::Filter::Point, i % 2 ? 1.0f : 0.0f)));
    image.preserve_aspect = true;
    Object& label = row.create_child("Label");
    label.add<RectTransform>(Vec2{0.5f, 0}, Vec2{1, 1}, Vec2{0, 0}, Vec2{0, 0});
    label.add<engine::Text>("Row " + std::to_string(i), 54);
  }
  // Row 5 comes into view later.
  rows.child(5)->set_active(false);

  Object& band = ui.create_child("Band");
  band.add<RectTransform>(Vec2{0, 1}, Vec2{1, 1}, Vec2{0, -400}, Vec2{0, -300});
  band.add<engine::Image>(std::nullopt, Color{0.2f, 0.3f, 0.9f, 0.35f});
  Object& hint = ui.create_child("Hint");
  hint.add<RectTransform>(Vec2{0.5f, 1}, Vec2{0.5f, 1}, Vec2{-300, -370}, Vec2{300, -290});
  hint.add<engine::Text>("over the list", 48);
}

// Where frames are drawn: SDL's software renderer in memory, which moves pixels in place, or
// its OpenGL renderer on a hidden window, which moves them through a scratch texture.
enum class Backend { Software, OpenGl };

struct Output {
  Output(Backend backend, int w, int h) {
    if (backend == Backend::Software) {
      surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
      if (surface) renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
      return;
    }
    window.reset(SDL_CreateWindow("scroll", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL));
    for (int i = 0; window && i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo info{};
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "opengl")
        renderer.reset(SDL_CreateRenderer(window.get(), i, SDL_RENDERER_TARGETTEXTURE));
    }
  }
  SurfacePtr surface;
  WindowPtr window;
  RendererPtr renderer;
};

class UiScrollTest;

// What a person (or the program) does, frame after frame: `step` runs before frame `k`.
struct Motion {
  const char* name;
  int frames;
  std::function<void(UiScrollTest&, int k)> step;
  bool moves;  // the list moves as a copy in some frame
};

struct Case {
  Backend backend;
  int w, h;
  Motion motion;
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << (c.backend == Backend::Software ? "software " : "opengl ") << c.w << "x" << c.h << " "
      << c.motion.name;
}

class UiScrollTest : public ::testing::Test, public ::testing::WithParamInterface<Case> {
 public:
  // The offscreen video driver draws with OpenGL where the machine has it (Mesa), and the
  // software renderer needs no window at all.
  static void SetUpTestSuite() {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    ASSERT_EQ(TTF_Init(), 0);
  }
  static void TearDownTestSuite() {
    TTF_Quit();
    SDL_Quit();
  }

  engine::ScrollView& view() { return *engine.scene().find("UI/List")->get<engine::ScrollView>(); }
  engine::RawImage& strip() {
    return *engine.scene().find("UI/Back/Strip")->get<engine::RawImage>();
  }
  Object& row(int i) { return *engine.scene().find("UI/List/Rows")->child(std::size_t(i)); }
  engine::Input& input() { return engine.input(); }
  // A point in the list, window pixels from the bottom-left.
  Vec2 in_list(float up) const { return {float(kW) * 0.4f, float(kH) * 0.3f + up}; }
  float unit() const { return float(kW) / 1080; }  // window pixels per reference unit
  // A renderer that has not drawn yet, as at the start of a run.
  void renew_renderer() { kept = std::make_unique<FrameRenderer>(out->renderer.get(), kFonts); }

 protected:
  void SetUp() override {
    out = std::make_unique<Output>(GetParam().backend, kW, kH);
    if (!out->renderer) GTEST_SKIP() << "no such renderer here: " << SDL_GetError();
    kept = std::make_unique<FrameRenderer>(out->renderer.get(), kFonts);
    engine.screens().add("List", build);
    ASSERT_TRUE(engine.load("List"));
    frame();
    // Part way down, so that it can move either way.
    view().scroll_by({0, 700 * unit()});
    frame();
  }

  void frame() {
    engine.frame(1.0f / 60);
    kept->render(engine);
  }

  // The pixels that differ between the kept renderer's frame and a fresh renderer's.
  int differing_from_fresh() {
    Output fresh_out(GetParam().backend, kW, kH);
    if (!fresh_out.renderer) return -1;
    FrameRenderer fresh(fresh_out.renderer.get(), kFonts);
    fresh.render(engine);
    auto a = kept->read_pixels(), b = fresh.read_pixels();
    if (!a || !b || a.value().size_bytes() != b.value().size_bytes()) return -1;
    int differing = 0;
    const uint8_t *p = a.value().data(), *q = b.value().data();
    for (std::size_t i = 0; i < a.value().size_bytes(); i += 4)
      differing += p[i] != q[i] || p[i + 1] != q[i + 1] || p[i + 2] != q[i + 2];
    return differing;
  }

  const int kW = GetParam().w, kH = GetParam().h;
  std::unique_ptr<Output> out;
  std::unique_ptr<FrameRenderer> kept;
  engine::Engine engine;
};

TEST_P(UiScrollTest, EveryFrameIsTheFrameAFreshDrawShows) {
  const Motion& m = GetParam().motion;
  int moved = 0;
  for (int k = 0; k < m.frames; ++k) {
    m.step(*this, k);
    frame();
    moved += kept->stats().ui_scrolls;
    ASSERT_EQ(differing_from_fresh(), 0) << "frame " << k;
  }
  if (m.moves)
    EXPECT_GT(moved, m.frames / 3) << "the list was moved as a copy";
  else
    EXPECT_EQ(moved, 0);
}

const std::vector<Motion> kMotions = {
    {"whole pixels each way", 8,
     [](UiScrollTest& t, int k) {
       t.view().scroll_by({0, float(k < 4 ? 8 : -13)});
     },
     true},
    // A software output makes its frame target in the first frame that draws nothing, when
    // no list has scrolled before.
    {"a new renderer at rest, then whole pixels", 8,
     [](UiScrollTest& t, int k) {
       if (k == 0) t.renew_renderer();
       if (k >= 3) t.view().scroll_by({0, 9});
     },
     true},
    {"fractional pixels", 8,
     [](UiScrollTest& t, int k) {
       t.view().scroll_by({0, k % 2 ? 2.37f : -0.61f});
     },
     true},
    {"a drag and a fling", 14,
     [](UiScrollTest& t, int k) {
       if (k == 0) t.input().press(0, t.in_list(0));
       if (k > 0 && k < 5) t.input().move(t.in_list(float(k * k) * 9 * t.unit()));
       if (k == 5) t.input().release(0, t.in_list(25 * 9 * t.unit()));
     },
     true},
    {"the wheel", 6,
     [](UiScrollTest& t, int k) {
       t.input().move(t.in_list(0));
       t.input().wheel(k < 3 ? -1.0f : 0.5f);
     },
     true},
    {"the strip drifting while the list moves", 8,
     [](UiScrollTest& t, int k) {
       t.strip().uv_rect.x += 0.013f * float(k);
       t.view().scroll_by({0, 11});
     },
     true},
    {"the strip drifting alone", 6, [](UiScrollTest& t, int) { t.strip().uv_rect.x += 0.004f; },
     false},
    {"a row appearing and one changing while the list moves", 6,
     [](UiScrollTest& t, int k) {
       t.view().scroll_by({0, 7});
       if (k == 2) t.row(5).set_active(true);
       if (k == 3) t.row(4).find("Label")->get<engine::Text>()->text = "Changed";
       if (k == 4) t.row(3).get<engine::Image>()->color = {0.8f, 0.8f, 0.8f, 1};
     },
     true},
};

std::vector<Case> cases() {
  std::vector<Case> out;
  for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}})
    for (const Motion& m : kMotions) out.push_back({Backend::Software, w, h, m});
  for (const Motion& m : kMotions) out.push_back({Backend::OpenGl, 540, 960, m});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Sizes, UiScrollTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           const Case& c = info.param;
                           return test::case_name(info.index,
                                                  (c.backend == Backend::Software ? "" : "gl ") +
                                                      std::to_string(c.w) + " " + c.motion.name);
                         });

}  // namespace
}  // namespace sdl
