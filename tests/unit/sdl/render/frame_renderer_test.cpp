// SPDX-License-Identifier: Apache-2.0
// The frame renderer keeps what it drew and redraws only what changed; every frame it shows
// must be the frame a fresh renderer draws from scratch.
#include "backends/sdl/render/frame_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/camera_component.h"
#include "engine/gfx/grid_renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/world_text.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/unit/sdl/sdl_suite.h"

namespace sdl {
namespace {

const char* const kFonts = TESSERA_SOURCE_DIR "/assets/fonts";

// A window size the frames are checked at: a small one, a phone's and a high-DPI one.
struct WindowSize {
  int w, h;
  const char* name;
};
void PrintTo(const WindowSize& s, std::ostream* os) {
  *os << s.w << "x" << s.h;
}

struct Output {
  Output(int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer(SDL_CreateSoftwareRenderer(surface.get())) {}
  SurfacePtr surface;
  RendererPtr renderer;
};

std::shared_ptr<engine::Texture> layer(int n, engine::Color a, engine::Color b) {
  auto t = std::make_shared<engine::Texture>(n, n);
  t->set_filter(engine::Filter::Point);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) t->set_pixel(x, y, (x + 2 * y) % 3 ? a : b);
  t->apply();
  return t;
}

void build(engine::Object& root) {
  root.create_child("Camera").add<engine::CameraComponent>(6.0f).camera.position = {0, 0, -10};
  engine::Object& pic = root.create_child("Picture");
  pic.add<engine::SpriteRenderer>(
      engine::Sprite::whole(layer(8, {0.6f, 0.6f, 0.6f, 1}, {0.9f, 0.9f, 0.9f, 1})), 0);
  auto& colour = pic.create_child("Colour").add<engine::SpriteRenderer>(
      engine::Sprite::whole(layer(8, {0, 0, 0, 0}, {0.9f, 0.3f, 0.2f, 1})), 5);
  colour.color = {1, 1, 1, 0.8f};
  engine::Object& grid = pic.create_child("Grid");
  grid.set_local_scale({8, 8, 1});
  grid.add<engine::GridRenderer>(engine::make_grid_tile(8, 1, {0.2f, 0.2f, 0.2f, 1}), 3).tiling = {
      8, 8};
  engine::Object& text = root.create_child("Numbers");
  text.set_local_position({-4, -3.7f, 0});
  std::string rows;
  for (int y = 0; y < 8; ++y) rows += "  7   42 123  1   12  3   99  4  \n";
  text.add<engine::WorldText>(rows, engine::Color{0.1f, 0.1f, 0.4f, 1}, 4);
  // A highlight shown now and then, hidden here: it draws nothing, and changes nothing.
  root.create_child("Highlight")
      .add<engine::SpriteRenderer>(engine::Sprite::whole(layer(4, {1, 1, 0, 1}, {1, 1, 1, 1})), 6)
      .color = {1, 1, 1, 0};

  engine::Object& ui = root.create_child("UI");
  ui.add<engine::Canvas>();
  engine::Object& bar = ui.create_child("Bar");
  bar.add<engine::RectTransform>(engine::Vec2{0, 0}, engine::Vec2{1, 0}, engine::Vec2{0, 0},
                                 engine::Vec2{0, 300});
  bar.add<engine::Image>(std::nullopt, engine::Color{1, 1, 1, 0.7f});
  // An opaque band over the top of the world, as the board's frame is: the world under it
  // does not show, and changes there draw nothing.
  engine::Object& band = ui.create_child("Band");
  band.add<engine::RectTransform>(engine::Vec2{0, 1}, engine::Vec2{1, 1}, engine::Vec2{0, -420.3f},
                                  engine::Vec2{0, 0});
  band.add<engine::Image>(std::nullopt, engine::Color{0.95f, 0.93f, 0.9f, 1});
  // A sprite drawn larger than its texture, and a progress bar filled part way.
  engine::Object& icon = ui.create_child("Icon");
  icon.add<engine::RectTransform>(engine::Vec2{0, 1}, engine::Vec2{0, 1}, engine::Vec2{40.5f, -300},
                                  engine::Vec2{250, -90.25f});
  icon.add<engine::Image>(engine::Sprite::whole(layer(16, {0.2f, 0.5f, 0.9f, 1}, {1, 1, 1, 0.5f})),
                          engine::Color{1, 0.9f, 0.8f, 0.9f});
  engine::Object& progress = ui.create_child("Progress");
  progress.add<engine::RectTransform>(engine::Vec2{0, 1}, engine::Vec2{1, 1},
                                      engine::Vec2{300, -200}, engine::Vec2{-40, -170});
  auto& fill = progress.add<engine::Image>(
      engine::Sprite::whole(layer(32, {0.3f, 0.8f, 0.3f, 1}, {0.2f, 0.6f, 0.2f, 1})));
  fill.type = engine::ImageType::Filled;
  fill.set_fill_amount(0.3f);
  engine::Object& label = bar.create_child("Label");
  engine::RectTransform::stretch(label);
  label.add<engine::Text>("Pick a colour", 60);
}

// A picture of 100 x 100 cells with its grid and numbers, and no UI: close up it is larger than
// the window and the pixels plates keep around it.
void build_wide(engine::Object& root) {
  root.create_child("Camera").add<engine::CameraComponent>(6.0f).camera.position = {0, 0, -10};
  engine::Object& pic = root.create_child("Picture");
  pic.add<engine::SpriteRenderer>(
      engine::Sprite::whole(layer(100, {0.6f, 0.6f, 0.6f, 1}, {0.9f, 0.9f, 0.9f, 1})), 0);
  pic.create_child("Colour").add<engine::SpriteRenderer>(
      engine::Sprite::whole(layer(100, {0, 0, 0, 0}, {0.9f, 0.3f, 0.2f, 1})), 5);
  engine::Object& grid = pic.create_child("Grid");
  grid.set_local_scale({100, 100, 1});
  grid.add<engine::GridRenderer>(engine::make_grid_tile(8, 1, {0.2f, 0.2f, 0.2f, 1}), 3).tiling = {
      100, 100};
  engine::Object& text = root.create_child("Numbers");
  text.set_local_position({-50, -49.7f, 0});
  std::string rows;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 12; ++x) rows += "  7   42 123  1   12  3   99  4  ";
    rows += "\n";
  }
  text.add<engine::WorldText>(rows, engine::Color{0.1f, 0.1f, 0.4f, 1}, 4);
}

class FrameRendererTest : public sdl::testing::SdlSuite,
                          public ::testing::WithParamInterface<WindowSize> {
 protected:
  void SetUp() override {
    engine.screens().add("Board", build);
    ASSERT_TRUE(engine.load("Board"));
    frame();
  }

  void frame() {
    engine.frame(1.0f / 60);
    kept.render(engine);
  }

  // Still frames until the world is shown exactly again after a zoom: within a few.
  void settle() {
    for (int i = 0; i < kSettleFrames && !kept.exact(); ++i) frame();
    ASSERT_TRUE(kept.exact()) << "not exact after " << kSettleFrames << " still frames";
  }
  static constexpr int kSettleFrames = 8;

  // The kept renderer's frame against a fresh renderer's, byte for byte.
  void expect_same_as_fresh(const char* what) {
    Output fresh_out(kW, kH);
    FrameRenderer fresh(fresh_out.renderer.get(), kFonts);
    fresh.render(engine);
    expect_same(fresh, what);
  }
  void expect_same(const FrameRenderer& other, const char* what) {
    auto a = kept.read_pixels(), b = other.read_pixels();
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a.value().size_bytes(), b.value().size_bytes());
    int differing = 0;
    for (std::size_t i = 0; i < a.value().size_bytes(); ++i)
      differing += a.value().data()[i] != b.value().data()[i];
    EXPECT_EQ(differing, 0) << what;
  }

  engine::SpriteRenderer& colour() {
    return *engine.scene().find("Picture/Colour")->get<engine::SpriteRenderer>();
  }

  // Moves the picture and its numbers by (dx, dy) world units, as the board pans and zooms:
  // the objects move under a still camera.
  void move_picture(float dx, float dy) {
    for (const char* path : {"Picture", "Numbers"}) {
      engine::Object& o = *engine.scene().find(path);
      const engine::Vec3 p = o.position();
      o.set_position({p.x + dx, p.y + dy, p.z});
    }
  }

  const int kW = GetParam().w, kH = GetParam().h;
  Output out{kW, kH};
  FrameRenderer kept{out.renderer.get(), kFonts};
  engine::Engine engine;
};

TEST_P(FrameRendererTest, EveryKindOfChangeShowsAsAFreshDrawWouldShowIt) {
  expect_same_as_fresh("first frame");

  engine::Texture& t = *colour().sprite->texture;
  t.set_pixel(3, 4, {0.1f, 0.8f, 0.2f, 1});
  t.apply();
  frame();
  expect_same_as_fresh("one texel painted");

  t.set_pixel(0, 0, engine::Color::clear());
  t.set_pixel(7, 7, {0, 0, 1, 1});
  t.apply();
  frame();
  expect_same_as_fresh("two far-apart texels painted");

  engine.scene().find("UI/Bar/Label")->get<engine::Text>()->text = "Done";
  frame();
  expect_same_as_fresh("a UI text changed");

  // A label comes over the world and the bar, then the bar's goes.
  engine::Object& note = engine.scene().find("UI")->create_child("Note");
  note.add<engine::RectTransform>(engine::Vec2{0, 0}, engine::Vec2{1, 0}, engine::Vec2{20, 250},
                                  engine::Vec2{-20, 420});
  note.add<engine::Text>("12 left", 50);
  frame();
  expect_same_as_fresh("a UI label came");
  engine.scene().find("UI/Bar/Label")->set_active(false);
  frame();
  expect_same_as_fresh("a UI label went");
  engine.scene().find("UI/Bar/Label")->set_active(true);
  frame();

  // A UI image's pixels change (uploaded again), and a progress bar grows.
  engine::Texture& icon = *engine.scene().find("UI/Icon")->get<engine::Image>()->sprite->texture;
  icon.set_pixel(3, 3, {1, 0, 0, 1});
  icon.set_pixel(12, 9, {0, 0, 0, 1});
  icon.apply();
  engine.scene().find("UI/Progress")->get<engine::Image>()->set_fill_amount(0.55f);
  frame();
  expect_same_as_fresh("a UI image repainted, a bar grown");

  engine.scene().find("UI/Icon")->get<engine::Image>()->color = {0.5f, 1, 0.7f, 0.6f};
  frame();
  expect_same_as_fresh("a UI image tinted anew");

  // A zoom shows the last exact frame scaled; the first frame at the still zoom is exact.
  engine::main_camera(engine.scene())->camera.orthographic_size = 3;
  frame();
  frame();
  settle();
  expect_same_as_fresh("zoomed in, numbers shown");

  engine::main_camera(engine.scene())->camera.position.x = 1.5f;
  frame();
  expect_same_as_fresh("panned");

  // Drags at each way of drawing numbers (TrueType glyphs in large cells, pixel digits in the
  // others): small and sub-pixel steps in every direction, one with a paint in the same frame.
  engine::Camera& camera = engine::main_camera(engine.scene())->camera;
  int step = 0;
  for (const float size : {2.5f, float(kH) / 2 / 20.0f, float(kH) / 2 / 12.0f}) {
    camera.orthographic_size = size;
    frame();
    // While zooming, numbers may be drawn a quicker way; a still zoom is soon exact.
    settle();
    expect_same_as_fresh("zoom for the drags");
    for (const engine::Vec2 d : {engine::Vec2{0.013f, 0},
                                 {0, -0.05f},
                                 {0.21f, 0.17f},
                                 {-0.4f, 0.3f},
                                 {0.004f, -0.002f},
                                 {-1.1f, -0.9f}}) {
      camera.position.x += d.x;
      camera.position.y += d.y;
      if (++step % 4 == 0) {
        t.set_pixel(step % 8, 2, {0.5f, 0.1f, 0.9f, 1});
        t.apply();
      }
      frame();
      expect_same_as_fresh(("drag step " + std::to_string(step)).c_str());
    }
  }

  engine.scene().find("Picture/Grid")->set_active(false);
  colour().color = {1, 1, 1, 1};
  frame();
  expect_same_as_fresh("grid hidden, tint changed");

  engine.scene().find("Picture")->set_active(false);
  frame();
  expect_same_as_fresh("picture hidden");
}

// The board pans and zooms by moving the picture object: every frame of it, at each way of
// drawing numbers, whole-pixel and sub-pixel steps, with a paint among them.
TEST_P(FrameRendererTest, MovingThePictureShowsAsAFreshDrawWouldShowIt) {
  engine::Texture& t = *colour().sprite->texture;
  engine::Camera& camera = engine::main_camera(engine.scene())->camera;
  const float pixels = float(kH) / 2;  // window pixels per world unit at size 1
  int step = 0;
  // 90 and 230: glyphs scaled up from the nearest atlas, and past the largest one.
  for (const float cell : {230.0f, 90.0f, 40.0f, 20.0f, 12.0f, 7.0f}) {
    camera.orthographic_size = pixels / cell;
    frame();
    settle();
    expect_same_as_fresh("zoom for the moves");
    for (const engine::Vec2 d : {engine::Vec2{1, 0},
                                 {0, -2},
                                 {3, 5},
                                 {0.3f, 0},
                                 {0.004f, -0.21f},
                                 {-7, 4},
                                 {-0.45f, 0.55f},
                                 {40, -25},
                                 {-130, 95},
                                 {2, 1}}) {
      move_picture(d.x / cell, d.y / cell);
      if (++step % 5 == 0) {
        t.set_pixel(step % 8, 5, {0.2f, 0.9f, 0.9f, 1});
        t.apply();
      }
      frame();
      expect_same_as_fresh(("move step " + std::to_string(step)).c_str());
    }
  }
}

// Filtered sprites (the rings on a colour's last cells) are drawn through the view: one that
// stays while the picture pans, and one that pulses as it goes along with it, far apart.
TEST_P(FrameRendererTest, FilteredSpritesThatStayOrPulseShowAsAFreshDrawWhileThePicturePans) {
  auto ring = layer(16, {0.2f, 0.4f, 1, 1}, {1, 1, 1, 0});
  ring->set_filter(engine::Filter::Bilinear);
  ring->apply();
  engine::Object& still = engine.scene().root().create_child("Still");
  still.set_local_position({-3.3f, 2.6f, 0});
  still.set_local_scale({0.07f, 0.07f, 1});
  still.add<engine::SpriteRenderer>(engine::Sprite::whole(ring), 7).color = {1, 1, 1, 0.9f};
  engine::Object& pulsing = engine.scene().find("Picture")->create_child("Pulsing");
  pulsing.set_local_position({2.5f, -2.5f, 0});
  pulsing.add<engine::SpriteRenderer>(engine::Sprite::whole(ring), 8);
  engine::main_camera(engine.scene())->camera.orthographic_size = float(kH) / 2 / 40;
  frame();
  settle();
  expect_same_as_fresh("rings shown");
  for (int i = 1; i <= 12; ++i) {
    move_picture(float(i % 5 - 2) / 40, float(i % 3 - 1) / 40);
    const float s = 0.05f + 0.01f * float(i % 4);
    pulsing.set_local_scale({s, s, 1});
    frame();
    expect_same_as_fresh(("pan and pulse " + std::to_string(i)).c_str());
  }
}

// Rings alike (the last cells of one colour) that pulse between a few sizes, come back to sizes
// drawn before, go one by one as their cells are painted and come back, while the picture pans
// by fractions of a pixel.
TEST_P(FrameRendererTest, FilteredSpritesDrawnAlikeShowAsAFreshDrawAsTheyPulseGoAndCome) {
  auto ring = layer(16, {0.2f, 0.4f, 1, 1}, {1, 1, 1, 0});
  ring->set_filter(engine::Filter::Bilinear);
  ring->apply();
  std::vector<engine::Object*> rings;
  for (int i = 0; i < 4; ++i) {
    engine::Object& r = engine.scene().find("Picture")->create_child("Ring");
    r.set_local_position({-3.5f + 2.3f * float(i), 1.5f - 1.1f * float(i), 0});
    r.add<engine::SpriteRenderer>(engine::Sprite::whole(ring), 8);
    rings.push_back(&r);
  }
  engine::main_camera(engine.scene())->camera.orthographic_size = float(kH) / 2 / 40;
  frame();
  settle();
  expect_same_as_fresh("rings shown");
  for (int i = 1; i <= 14; ++i) {
    move_picture(float(i % 5 - 2) / 37, float(i % 3 - 1) / 53);
    const float s = 0.05f + 0.01f * float(i % 3);
    const engine::Color c{1, 1, 1, 0.5f + 0.2f * float(i % 3)};
    for (engine::Object* r : rings) {
      r->set_local_scale({s, s, 1});
      r->get<engine::SpriteRenderer>()->color = c;
    }
    if (i <= 3) rings[std::size_t(i)]->set_active(false);
    if (i == 10) rings[2]->set_active(true);
    frame();
    expect_same_as_fresh(("pulse, pan, go and come " + std::to_string(i)).c_str());
  }
}

// "This colour only": a veil of the picture's size above every other layer of it, clear over
// one colour's cells. It shows, is drawn again for another colour, pans with a paint under it
// (moving what was drawn, not drawing the world anew) and goes, each frame as a fresh draw
// shows it.
TEST_P(FrameRendererTest, AVeilOverThePictureShowsAsAFreshDrawWouldShowIt) {
  auto veil = std::make_shared<engine::Texture>(8, 8);
  veil->set_filter(engine::Filter::Point);
  const auto only = [&veil](int colour) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        veil->set_pixel(
            x, y,
            (x + 2 * y) % 3 == colour ? engine::Color::clear() : engine::Color{1, 1, 1, 0.8f});
    veil->apply();
  };
  only(0);
  engine::Object& o = engine.scene().find("Picture")->create_child("Veil");
  o.add<engine::SpriteRenderer>(engine::Sprite::whole(veil), 6);
  engine::main_camera(engine.scene())->camera.orthographic_size = 3;
  frame();
  settle();
  expect_same_as_fresh("veil shown");
  only(1);
  frame();
  expect_same_as_fresh("veil drawn for another colour");
  engine::Texture& t = *colour().sprite->texture;
  for (int i = 1; i <= 6; ++i) {
    move_picture(float(i % 3 - 1) * 0.37f, float(i % 2) * -0.21f);
    if (i == 3) {
      t.set_pixel(1, 1, {0.2f, 0.7f, 0.3f, 1});
      t.apply();
    }
    frame();
    EXPECT_FALSE(kept.world().restructured()) << "pan " << i << " drew the world anew";
    expect_same_as_fresh(("pan under the veil " + std::to_string(i)).c_str());
  }
  o.set_active(false);
  frame();
  expect_same_as_fresh("veil gone");
}

// A pinch: the zoom changes every frame and the picture follows the fingers, with a paint on
// the way; the view at rest is soon exact, whichever way the zoom went.
TEST_P(FrameRendererTest, TheFrameAfterAPinchIsExact) {
  engine::Texture& t = *colour().sprite->texture;
  engine::Camera& camera = engine::main_camera(engine.scene())->camera;
  const float pixels = float(kH) / 2;
  for (const auto& [from, to] : {std::pair{8.0f, 30.0f}, {30.0f, 13.0f}, {13.0f, 45.0f}}) {
    for (int i = 0; i <= 6; ++i) {
      const float cell = from + (to - from) * float(i) / 6;
      camera.orthographic_size = pixels / cell;
      move_picture(0.013f * float(i), -0.021f * float(i));
      if (i == 3) {
        t.set_pixel(int(from) % 8, 1, {0.9f, 0.9f, 0.1f, 1});
        t.apply();
      }
      frame();
    }
    settle();
    expect_same_as_fresh(("rest after a pinch to " + std::to_string(int(to))).c_str());
  }
}

// After a zoom the exact world is built over a few frames while the scaled one stays on screen;
// whatever happens meanwhile, the world shown once it is built is the exact one, and a change of
// more than the view shows at once.
TEST_P(FrameRendererTest, TheWorldBuiltAfterAZoomIsExactWhateverHappensMeanwhile) {
  // Four bands at every window size.
  kept.set_band_pixels(int64_t(kW) * kH / 4);
  engine::Texture& t = *colour().sprite->texture;
  engine::Camera& camera = engine::main_camera(engine.scene())->camera;
  const float pixels = float(kH) / 2;  // window pixels per world unit at size 1
  float cell = 40;
  struct Case {
    const char* what;
    std::function<void()> act;
    bool at_once;  // shown exactly in the frame it happens
  };
  const std::vector<Case> meanwhile = {
      {"nothing", [] {}, false},
      {"a paint down the picture",
       [&] {
         for (int y = 0; y < 8; ++y) t.set_pixel(2, y, {0.1f, 0.2f, 0.9f, 1});
         t.apply();
       },
       false},
      {"a pan by whole pixels", [&] { camera.position.x += 3 / cell; }, false},
      {"the picture moved", [&] { move_picture(-2.6f / cell, 4.3f / cell); }, false},
      {"a zoom", [&] { camera.orthographic_size *= 1.1f; }, false},
      {"a UI text changed",
       [&] { engine.scene().find("UI/Bar/Label")->get<engine::Text>()->text = "Zoomed"; }, false},
      {"the numbers changed",
       [&] {
         auto& numbers = *engine.scene().find("Numbers")->get<engine::WorldText>();
         std::string rows = numbers.text();
         std::replace(rows.begin(), rows.end(), '4', '8');
         numbers.set_text(rows);
       },
       false},
      {"the grid hidden", [&] { engine.scene().find("Picture/Grid")->set_active(false); }, true},
  };
  for (const Case& c : meanwhile) {
    cell = cell == 40 ? 28 : 40;
    camera.orthographic_size = pixels / cell;
    frame();  // zooming: scaled
    const auto zooming = kept.read_pixels();
    ASSERT_TRUE(zooming);
    // Still: half of the window built, where the picture is.
    for (int i = 0; i < 2; ++i) {
      frame();
      EXPECT_FALSE(kept.exact()) << c.what;
      // Plates are drawn as far as the rows built: the numbers' is half made.
      EXPECT_TRUE(kept.world().drawing_ahead()) << c.what;
      // Nothing half built shows: the scaled picture stays as it was.
      const auto building = kept.read_pixels();
      ASSERT_TRUE(building);
      EXPECT_EQ(0, std::memcmp(zooming.value().data(), building.value().data(),
                               building.value().size_bytes()))
          << c.what;
    }
    c.act();
    frame();
    EXPECT_EQ(kept.exact(), c.at_once) << c.what;
    settle();
    expect_same_as_fresh(c.what);
    engine.scene().find("Picture/Grid")->set_active(true);
  }
}

// A pan moves only the world that shows: what it leaves under opaque UI is made before it shows,
// whether the UI goes away or a zoom out scales it into view.
TEST_P(FrameRendererTest, WhatAPanLeavesUnderTheUiIsMadeBeforeItShows) {
  engine::Camera& camera = engine::main_camera(engine.scene())->camera;
  const float cell = 40, pixels = float(kH) / 2;
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const std::vector<Case> after = {
      {"the band over the world hidden",
       [&] { engine.scene().find("UI/Band")->set_active(false); }},
      {"a zoom out", [&] { camera.orthographic_size *= 1.7f; }},
      {"a zoom in", [&] { camera.orthographic_size /= 1.3f; }},
  };
  for (const Case& c : after) {
    engine.scene().find("UI/Band")->set_active(true);
    // The picture's top at the window's top, under the band.
    camera.orthographic_size = pixels / cell;
    camera.position = {0, 4 - camera.orthographic_size, -10};
    frame();
    settle();
    // Down and across in whole-pixel steps, so that what was under the band moves into view.
    for (int i = 0; i < 6; ++i) {
      camera.position.x += 13 / cell;
      camera.position.y += 37 / cell;
      frame();
    }
    expect_same_as_fresh(c.what);
    // A fresh renderer's picture of the same view, and its frames from here on; still frames
    // make little of what is left under the UI, so that what shows must be made for showing.
    Output fresh_out(kW, kH);
    FrameRenderer fresh(fresh_out.renderer.get(), kFonts);
    fresh.render(engine);
    kept.set_band_pixels(kW);
    c.act();
    frame();
    fresh.render(engine);
    expect_same(fresh, c.what);
    kept.set_band_pixels(FrameRenderer::kBandPixels);
    settle();
    expect_same_as_fresh(c.what);
  }
}

// A long drag close up on a picture larger than what plates keep: the plates, which move
// together, are made again one a frame, into textures kept while the board was still, and every
// frame is exact.
TEST_P(FrameRendererTest, ALongDragMakesPlatesAgainOneAFrameWithoutAllocating) {
  engine.screens().add("Wide", build_wide);
  ASSERT_TRUE(engine.load("Wide"));
  frame();  // the screen is built at the end of this frame
  ASSERT_EQ(engine.scene().find("Picture")->get<engine::SpriteRenderer>()->sprite->texture->width(),
            100);
  // Window pixels; numbers there are glyphs copied as rasterised.
  constexpr float kCell = 24;
  engine::main_camera(engine.scene())->camera.orthographic_size = float(kH) / 2 / kCell;
  for (int i = 0; i < 3; ++i) frame();
  settle();
  expect_same_as_fresh("still, close up");
  const TargetPool& pool = kept.world().pool();
  const uint64_t made = pool.made(), taken = pool.taken();
  // Steps of whole pixels, with the window's size, back and forth past the margin.
  const float step = float(std::max(1, kW / 180)) / kCell;
  for (int i = 1; i <= 240; ++i) {
    const uint64_t before = pool.taken();
    const float d = (i - 1) / 80 % 2 ? -step : step;
    move_picture(d, 0.5f * d);
    frame();
    EXPECT_LE(pool.taken() - before, 1u) << "frame " << i;
    if (i % 16 == 0) expect_same_as_fresh(("drag frame " + std::to_string(i)).c_str());
  }
  EXPECT_GE(pool.taken() - taken, 4u) << "the drag never went past the margin";
  EXPECT_EQ(pool.made(), made);
}

// After a zoom, plates are drawn only where the world built shows them; what they keep beyond
// the window is drawn in later still frames. Whatever happens before that, every frame is exact.
TEST_P(FrameRendererTest, WhatPlatesHaveLeftToDrawIsDrawnBeforeItShows) {
  engine.screens().add("Wide", build_wide);
  ASSERT_TRUE(engine.load("Wide"));
  frame();  // the screen is built at the end of this frame
  engine::Camera& camera = engine::main_camera(engine.scene())->camera;
  const float pixels = float(kH) / 2;
  engine::Texture& t =
      *engine.scene().find("Picture/Colour")->get<engine::SpriteRenderer>()->sprite->texture;
  // Whole window pixels, past the margin plates keep in a few steps.
  const float step = float(kW / 7);
  struct Case {
    const char* what;
    std::function<void(float cell)> act;
  };
  const std::vector<Case> meanwhile = {
      {"still frames", [](float) {}},
      {"a pan of a pixel", [&](float cell) { camera.position.x += 1 / cell; }},
      {"a pan past the margin",
       [&](float cell) {
         for (int i = 0; i < 3; ++i) {
           camera.position.x += step / cell;
           camera.position.y -= step / cell;
           frame();
           expect_same_as_fresh("panning past the margin");
         }
       }},
      {"the picture moved past the margin", [&](float cell) { move_picture(0, -2 * step / cell); }},
      {"a paint",
       [&](float) {
         for (int x = 40; x < 60; ++x) t.set_pixel(x, 50, {0.1f, 0.2f, 0.9f, 1});
         t.apply();
       }},
      {"a zoom", [&](float) { camera.orthographic_size *= 0.8f; }},
  };
  float cell = 20;
  for (const Case& c : meanwhile) {
    cell = cell == 20 ? 26 : 20;
    camera.orthographic_size = pixels / cell;
    camera.position = {0, 0, -10};
    frame();
    settle();
    ASSERT_TRUE(kept.world().drawing_ahead()) << c.what << ": every plate is drawn already";
    c.act(cell);
    frame();
    settle();
    expect_same_as_fresh(c.what);
    // Still frames draw the rest, a band a frame.
    for (int i = 0; i < 64 && kept.world().drawing_ahead(); ++i) frame();
    EXPECT_FALSE(kept.world().drawing_ahead()) << c.what;
    camera.position.y += 3 * step / cell;
    frame();
    expect_same_as_fresh((std::string(c.what) + ", then a pan").c_str());
  }
}

// Each still zoom has its atlas of number glyphs; zooming through many keeps only a few.
TEST_P(FrameRendererTest, ZoomingThroughManySizesKeepsFewAtlases) {
  engine::Camera& camera = engine::main_camera(engine.scene())->camera;
  const float pixels = float(kH) / 2;
  for (float cell = 60; cell <= 200; cell *= 1.12f) {
    camera.orthographic_size = pixels / cell;
    frame();
    settle();
  }
  expect_same_as_fresh("after zooming through many sizes");
  EXPECT_LE(kept.world().atlases(), 4u);
  EXPECT_GE(kept.world().atlases(), 1u);
}

// Nothing changed: nothing is uploaded, rasterised or copied, since the software output still
// holds the frame; and it is still the right frame.
TEST_P(FrameRendererTest, AStillFrameUploadsAndCopiesNothing) {
  frame();
  const uint64_t uploads = kept.textures().uploads();
  frame();
  EXPECT_EQ(kept.textures().uploads(), uploads);
  EXPECT_EQ(kept.stats().copies, 0);
  EXPECT_EQ(kept.stats().ui_text_rasterised, 0);
  expect_same_as_fresh("a still frame");
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameRendererTest,
                         ::testing::Values(WindowSize{180, 320, "small"},
                                           WindowSize{540, 960, "phone"},
                                           WindowSize{1080, 1920, "high_dpi"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sdl
