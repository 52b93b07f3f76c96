// SPDX-License-Identifier: Apache-2.0
// A raw image that repeats sideways shows the texture again from its left edge past its right
// edge, as the drifting background strips need.
#include <gtest/gtest.h>

#include <vector>

#include "backends/sdl/render/frame_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "tests/unit/sdl/sdl_suite.h"

namespace sdl {
namespace {

// Stretches a four-column texture over an 80 x 20 software window and checks which column lands in
// each quarter. SetUp builds the scene for each test and keeps a pointer to the raw image, through
// which the tests change its fields. Each quarters() call then runs an engine frame, renders it
// and reads the window back, so a change shows in the next call.
constexpr int kW = 80, kH = 20;
const engine::Color kColumns[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};

class RawImageTest : public testing::SdlSuite {
 protected:
  void SetUp() override {
    auto texture = std::make_shared<engine::Texture>(4, 1);
    // Point filtering keeps the columns unblended, as quarters() compares colours exactly.
    texture->set_filter(engine::Filter::Point);
    for (int x = 0; x < 4; ++x) texture->set_pixel(x, 0, kColumns[x]);
    texture->apply();
    engine::Object& ui = engine.scene().create("UI");
    ui.add<engine::Canvas>();
    engine::Object& strip = ui.create_child("Strip");
    engine::RectTransform::stretch(strip);
    image = &strip.add<engine::RawImage>();
    image->texture = texture;
  }

  // The colour index (0..3 as in kColumns) at the middle of each quarter of the window.
  std::vector<int> quarters() {
    engine.frame(1.0f / 60);
    renderer.render(engine);
    auto pixels = renderer.read_pixels();
    EXPECT_TRUE(pixels.ok());
    std::vector<int> out;
    for (int q = 0; q < 4; ++q) {
      // Samples x = 10, 30, 50 and 70, away from the column borders; a colour not in kColumns
      // gives -1.
      const engine::Color c = pixels.value().get_pixel(q * kW / 4 + kW / 8, kH / 2);
      int found = -1;
      for (int i = 0; i < 4; ++i)
        if (c == kColumns[i]) found = i;
      out.push_back(found);
    }
    return out;
  }

  // The surface comes before the renderer that draws into it, and that before the FrameRenderer
  // using it; destruction runs in reverse.
  SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32)};
  RendererPtr sdl{SDL_CreateSoftwareRenderer(surface.get())};
  FrameRenderer renderer{sdl.get(), TESSERA_SOURCE_DIR "/assets/fonts"};
  engine::Engine engine;
  engine::RawImage* image = nullptr;
};

TEST_F(RawImageTest, ARepeatingImageWrapsPastTheRightEdgeInTwoPieces) {
  EXPECT_EQ(quarters(), (std::vector<int>{0, 1, 2, 3})) << "the whole texture";
  image->repeat_x = true;
  image->uv_rect.x = 0.5f;
  EXPECT_EQ(quarters(), (std::vector<int>{2, 3, 0, 1}));
  image->uv_rect.x = 0.75f;
  EXPECT_EQ(quarters(), (std::vector<int>{3, 0, 1, 2}));
  // Half the texture's width from 0.25 ends at 0.75, so columns 1 and 2 fill 40 pixels each.
  image->uv_rect = {0.25f, 0, 0.5f, 1};
  EXPECT_EQ(quarters(), (std::vector<int>{1, 1, 2, 2})) << "a part, not past the edge: one piece";
}

TEST_F(RawImageTest, WithoutRepeatingTheTextureIsNotWrapped) {
  image->uv_rect.x = 0.5f;
  const std::vector<int> seen = quarters();
  EXPECT_NE(seen[3], 1) << "the left columns do not come back on the right";
  EXPECT_EQ(seen[0], 2);
}

}  // namespace
}  // namespace sdl
