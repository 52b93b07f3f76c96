// SPDX-License-Identifier: Apache-2.0
// Touch marks, for recordings: a round mark where the pointer is held, fading after the
// release, over everything; off unless asked for.
#include <gtest/gtest.h>

#include "backends/sdl/render/frame_renderer.h"
#include "engine/gfx/camera_component.h"
#include "engine/runtime/engine.h"
#include "tests/unit/sdl/sdl_suite.h"

namespace sdl {
namespace {

constexpr int kW = 200, kH = 300;
const char* const kFonts = TESSERA_SOURCE_DIR "/assets/fonts";

class TouchMarksTest : public sdl::testing::SdlSuite {
 protected:
  void SetUp() override {
    engine.screens().add("Plain", [](engine::Object& root) {
      root.create_child("Camera").add<engine::CameraComponent>(5.0f, engine::Color::white());
    });
    ASSERT_TRUE(engine.load("Plain"));
    frame();
  }
  void frame(float dt = 1.0f / 60) {
    renderer.fit_to_output(engine);
    engine.frame(dt);
    renderer.render(engine);
    SDL_RenderFlush(out.renderer.get());
  }
  // Red of the pixel at (x, y) from the top-left.
  int red(int x, int y) const {
    return static_cast<const uint8_t*>(out.surface->pixels)[y * out.surface->pitch + x * 4];
  }

  struct Output {
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
  } out;
  FrameRenderer renderer{out.renderer.get(), kFonts};
  engine::Engine engine;
};

TEST_F(TouchMarksTest, AMarkWhileHeldThatFadesAfterTheRelease) {
  renderer.set_touch_marks(true);
  // Engine positions count from the bottom: (60, 200) is 100 pixels from the top.
  engine.input().press(0, {60, 200});
  frame();
  const int held = red(60, 100);
  EXPECT_LT(held, 200) << "a dark disc under the finger";
  EXPECT_EQ(red(150, 250), 255) << "nothing elsewhere";
  engine.input().move({120, 180});
  frame();
  EXPECT_LT(red(120, 120), 200) << "the mark follows the pointer";
  EXPECT_EQ(red(60, 100), 255);
  engine.input().release(0, {120, 180});
  frame();
  frame(0.1f);
  const int lifting = red(120, 120);
  EXPECT_LT(lifting, 255) << "still there just after the release";
  EXPECT_GT(lifting, held) << "and fading";
  frame(0.4f);
  EXPECT_EQ(red(120, 120), 255) << "gone";
}

TEST_F(TouchMarksTest, OffUnlessAskedFor) {
  engine.input().press(0, {60, 200});
  frame();
  EXPECT_EQ(red(60, 100), 255);
}

}  // namespace
}  // namespace sdl
