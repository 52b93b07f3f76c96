// SPDX-License-Identifier: Apache-2.0
// UI text is laid out once at its own size and scales with its object: a panel that grows or
// shrinks shows the same lines, only larger or smaller, never wrapped anew into its shrunken box;
// at rest at another scale the text is made sharp at that size.
#include <gtest/gtest.h>

#include <string>

#include "backends/sdl/render/frame_renderer.h"
#include "engine/gfx/camera_component.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/unit/sdl/sdl_suite.h"

namespace sdl {
namespace {

constexpr int kW = 540, kH = 960;  // half the reference: two reference units a pixel
const char* const kFonts = TESSERA_SOURCE_DIR "/assets/fonts";

struct Output {
  SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32)};
  RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
};

struct Ink {
  int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
  float cx() const { return float(x0 + x1) / 2; }
  float cy() const { return float(y0 + y1) / 2; }
};

class UiTextScaleTest : public sdl::testing::SdlSuite {
 protected:
  void SetUp() override {
    engine.screens().add("Panel", [](engine::Object& root) {
      root.create_child("Camera").add<engine::CameraComponent>(5.0f, engine::Color::white());
      engine::Object& ui = root.create_child("UI");
      ui.add<engine::Canvas>();
      engine::Object& box = ui.create_child("Box");
      box.add<engine::RectTransform>(engine::Vec2{0.5f, 0.5f}, engine::Vec2{0.5f, 0.5f},
                                     engine::Vec2{-300, -100}, engine::Vec2{300, 100});
      engine::Object& label = box.create_child("Label");
      engine::RectTransform::stretch(label);
      label.add<engine::Text>("Continue where you left off?", 48).color = engine::Color::black();
    });
    ASSERT_TRUE(engine.load("Panel"));
  }

  Ink draw() {
    renderer.fit_to_output(engine);
    engine.frame(1.0f / 60);
    renderer.render(engine);
    SDL_RenderFlush(out.renderer.get());
    Ink ink;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const auto* p =
            static_cast<const uint8_t*>(out.surface->pixels) + y * out.surface->pitch + x * 4;
        if (p[0] < 128) {
          ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
          ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
        }
      }
    return ink;
  }

  Output out;
  FrameRenderer renderer{out.renderer.get(), kFonts};
  engine::Engine engine;
};

TEST_F(UiTextScaleTest, AScaledPanelShowsItsTextScaledNotWrappedAgain) {
  const Ink full = draw();
  ASSERT_GT(full.width(), 150) << "the text is drawn on one line of about 280 pixels";
  for (float k : {0.5f, 0.25f, 1.1f}) {
    SCOPED_TRACE("scale " + std::to_string(k));
    engine.scene().find("UI/Box")->set_local_scale({k, k, 1});
    const Ink scaled = draw();
    EXPECT_NEAR(scaled.width(), full.width() * k, 3);
    EXPECT_NEAR(scaled.height(), full.height() * k, 3);
    // Scaled about the box's middle, the window's.
    EXPECT_NEAR(scaled.cx(), kW / 2 + (full.cx() - kW / 2) * k, 2);
    EXPECT_NEAR(scaled.cy(), kH / 2 + (full.cy() - kH / 2) * k, 2);
    // At rest at that scale it is made again at its drawn size, sharp and with the same lines,
    // once.
    const Ink rest = draw();
    EXPECT_EQ(renderer.stats().ui_text_rasterised, 1);
    // (Hinted glyphs do not scale exactly: a few hundredths either way.)
    EXPECT_NEAR(rest.width(), scaled.width(), 2 + 0.06 * scaled.width());
    EXPECT_NEAR(rest.height(), scaled.height(), 2 + 0.06 * scaled.height());
    EXPECT_NEAR(rest.cx(), scaled.cx(), 2);
    EXPECT_NEAR(rest.cy(), scaled.cy(), 2);
    draw();
    EXPECT_EQ(renderer.stats().ui_text_rasterised, 0);
  }
  // Scaled to nothing, nothing of it shows.
  engine.scene().find("UI/Box")->set_local_scale({0, 0, 1});
  EXPECT_LT(draw().x1, 0);
  // Back at its own size it is drawn as it was.
  engine.scene().find("UI/Box")->set_local_scale({1, 1, 1});
  const Ink again = draw();
  EXPECT_EQ(again.x0, full.x0);
  EXPECT_EQ(again.y0, full.y0);
  EXPECT_EQ(again.x1, full.x1);
  EXPECT_EQ(again.y1, full.y1);
}

}  // namespace
}  // namespace sdl
