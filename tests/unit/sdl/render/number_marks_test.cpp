// SPDX-License-Identifier: Apache-2.0
// A number text's marks are drawn on its plate beside the digits, in the text's ink, at every
// cell size that draws numbers: the pixel font's, the atlases' and the scaled largest atlas.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "backends/sdl/render/frame_renderer.h"
#include "engine/gfx/camera_component.h"
#include "engine/gfx/marks.h"
#include "engine/gfx/world_text.h"
#include "engine/runtime/engine.h"
#include "tests/unit/sdl/sdl_suite.h"

namespace sdl {
namespace {

const char* const kFonts = TESSERA_SOURCE_DIR "/assets/fonts";
constexpr int kWindow = 240;

class NumberMarksTest : public sdl::testing::SdlSuite {
 protected:
  // One cell `cell` pixels square in the middle of the window, showing `entry`.
  engine::Texture draw(const std::string& entry, int cell) {
    engine::Engine engine;
    engine.screens().add("Cell", [&](engine::Object& root) {
      auto& camera = root.create_child("Camera").add<engine::CameraComponent>(float(kWindow) / 2 /
                                                                              float(cell));
      camera.camera.position = {0, 0, -10};
      engine::Object& text = root.create_child("Numbers");
      text.set_local_position({-0.5f, -0.5f + 0.285f, 0});
      text.add<engine::WorldText>(entry + "\n", engine::Color::black(), 4);
    });
    EXPECT_TRUE(engine.load("Cell"));
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, kWindow, kWindow, 32, SDL_PIXELFORMAT_RGBA32));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    FrameRenderer frames(renderer.get(), kFonts);
    for (int i = 0; i < 10 && (i < 2 || !frames.exact()); ++i) {
      engine.frame(1.0f / 60);
      frames.render(engine);
    }
    auto pixels = frames.read_pixels();
    EXPECT_TRUE(pixels);
    return pixels ? std::move(pixels.value()) : engine::Texture();
  }

  // Pixels of the dark ink (on the light window) between fractions x0 and x1 of
  // the cell's width.
  static int ink(const engine::Texture& t, int cell, float x0, float x1) {
    const int left = (kWindow - cell) / 2;
    int n = 0;
    for (int y = left; y < left + cell; ++y)
      for (int x = left + int(x0 * float(cell)); x < left + int(x1 * float(cell)); ++x)
        n += t.get_pixel(x, y).g < 0.5f;
    return n;
  }
};

TEST_F(NumberMarksTest, TheMarkShowsBesideTheDigitOnlyWhenTheTextHasIt) {
  const std::string dot(1, engine::marks::byte_of(0)), ring(1, engine::marks::byte_of(16));
  // Cells of the pixel font, of an atlas drawn as it is, and past the largest atlas.
  for (const int cell : {24, 40, 72, 150}) {
    const engine::Texture plain = draw("  7  ", cell), marked = draw(" " + dot + "7 ", cell),
                          other = draw(" " + ring + "7 ", cell);
    // The mark's place: the left of the two glyphs, a sixth to a half of the cell.
    EXPECT_EQ(ink(plain, cell, 0.17f, 0.3f), 0) << cell;
    EXPECT_GT(ink(marked, cell, 0.17f, 0.3f), 0) << cell;
    // The digit moves right by half a digit to make room, and stays whole.
    EXPECT_GT(ink(marked, cell, 0.5f, 0.83f), 0) << cell;
    EXPECT_EQ(ink(marked, cell, 0.85f, 1), 0) << cell;
    // Another mark, another shape: a solid circle has more ink than a ring.
    EXPECT_GT(ink(marked, cell, 0.1f, 0.5f), ink(other, cell, 0.1f, 0.5f)) << cell;
  }
}

TEST_F(NumberMarksTest, WhereAMarkHasNoRoomTheDigitsAreDrawnAsWithoutIt) {
  const std::string marked = std::string(1, engine::marks::byte_of(3)) + "42";
  const auto same = [](const engine::Texture& a, const engine::Texture& b) {
    return a.size_bytes() == b.size_bytes() &&
           std::equal(a.data(), a.data() + a.size_bytes(), b.data());
  };
  // Two digits and a mark need more than twelve pixels; at twenty they fit.
  const engine::Texture small = draw(" 42 ", 12), small_marked = draw(marked, 12);
  EXPECT_GT(ink(small, 12, 0, 1), 0);
  EXPECT_TRUE(same(small, small_marked));
  EXPECT_FALSE(same(draw(" 42 ", 20), draw(marked, 20)));
}

}  // namespace
}  // namespace sdl
