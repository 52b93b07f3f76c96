// SPDX-License-Identifier: Apache-2.0
// GPU copies of engine textures: dropped once nobody holds the texture, or once it has not been
// asked for in a while, and made again, with the texture's pixels, when it is drawn again.
#include "backends/sdl/render/texture_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "backends/sdl/render/frame_renderer.h"
#include "engine/gfx/sprite.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "tests/unit/sdl/sdl_suite.h"
#include "tests/unit/test_names.h"

namespace sdl {
namespace {

struct IdleCase {
  const char* name;
  uint64_t idle;  // frames without a get
  bool kept;
};
void PrintTo(const IdleCase& c, std::ostream* os) {
  *os << c.name;
}

class TextureCacheIdle : public testing::SdlSuite, public ::testing::WithParamInterface<IdleCase> {
 protected:
  SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32)};
  RendererPtr sdl{SDL_CreateSoftwareRenderer(surface.get())};
};

TEST_P(TextureCacheIdle, ACopyGoesOnlyAfterItsIdleFrames) {
  const IdleCase& c = GetParam();
  TextureCache cache(sdl.get());
  auto asked = std::make_shared<engine::Texture>(4, 4);
  auto always = std::make_shared<engine::Texture>(2, 2);
  ASSERT_TRUE(cache.get(asked));
  const uint64_t stamp = cache.last_stamp(asked);
  for (uint64_t i = 0; i < c.idle; ++i) {
    ASSERT_TRUE(cache.get(always));  // drawn every frame: never idle
    cache.collect_garbage();
  }
  EXPECT_EQ(cache.held(), c.kept ? 2u : 1u);
  EXPECT_EQ(cache.last_stamp(asked), c.kept ? stamp : 0u);
  EXPECT_EQ(cache.holds(stamp), c.kept);
  EXPECT_TRUE(cache.get(asked)) << "made again when asked for";
  EXPECT_EQ(cache.last_stamp(asked) == stamp, c.kept) << "uploaded again only when dropped";
}

INSTANTIATE_TEST_SUITE_P(
    Frames, TextureCacheIdle,
    ::testing::Values(IdleCase{"asked for last frame", 1, true},
                      IdleCase{"idle for exactly the limit", TextureCache::kIdleFrames, true},
                      IdleCase{"idle one frame past the limit", TextureCache::kIdleFrames + 1,
                               false},
                      IdleCase{"idle long past the limit", 3 * TextureCache::kIdleFrames, false}),
    [](const auto& info) { return test::case_name(info.index, info.param.name); });

class TextureCacheStamps : public testing::SdlSuite {
 protected:
  SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32)};
  RendererPtr sdl{SDL_CreateSoftwareRenderer(surface.get())};
};

// What was made from an upload (a scaled image) is stale once the upload is not held: after a
// new revision, and once the texture is gone.
TEST_F(TextureCacheStamps, AnUploadIsHeldUntilReplacedOrItsTextureDies) {
  TextureCache cache(sdl.get());
  auto texture = std::make_shared<engine::Texture>(2, 2);
  auto other = std::make_shared<engine::Texture>(2, 2);
  ASSERT_TRUE(cache.get(texture));
  ASSERT_TRUE(cache.get(other));
  const uint64_t first = cache.last_stamp(texture), others = cache.last_stamp(other);
  EXPECT_TRUE(cache.holds(first));
  EXPECT_FALSE(cache.holds(0)) << "0 names no upload";

  texture->apply();
  ASSERT_TRUE(cache.get(texture));
  const uint64_t second = cache.last_stamp(texture);
  EXPECT_NE(second, first);
  EXPECT_FALSE(cache.holds(first)) << "the old revision's upload";
  EXPECT_TRUE(cache.holds(second));

  texture.reset();
  cache.collect_garbage();
  EXPECT_FALSE(cache.holds(second)) << "its texture died";
  EXPECT_TRUE(cache.holds(others)) << "another texture's upload stays";
}

// A texture drawn only through a copy made from its pixels in memory is named without an upload,
// and keeps its name when it is uploaded later: the same pixels, the same stamp.
TEST_F(TextureCacheStamps, ANamedTextureTakesNoUploadUntilAskedFor) {
  TextureCache cache(sdl.get());
  auto texture = std::make_shared<engine::Texture>(2, 2);
  EXPECT_EQ(cache.stamp(std::make_shared<engine::Texture>(0, 0)), 0u) << "an empty texture";
  EXPECT_EQ(cache.stamp(nullptr), 0u);
  const uint64_t named = cache.stamp(texture);
  ASSERT_NE(named, 0u);
  EXPECT_EQ(cache.stamp(texture), named) << "asked again, unchanged";
  EXPECT_TRUE(cache.holds(named));
  EXPECT_EQ(cache.uploaded(), 0u);
  EXPECT_EQ(cache.uploads(), 0u);

  // Named every frame and never drawn: it counts as asked for, and stays.
  for (uint64_t i = 0; i <= TextureCache::kIdleFrames; ++i) {
    EXPECT_EQ(cache.stamp(texture), named);
    cache.collect_garbage();
  }
  EXPECT_TRUE(cache.holds(named));

  ASSERT_TRUE(cache.get(texture));
  EXPECT_EQ(cache.last_stamp(texture), named) << "uploading the same pixels renames nothing";
  EXPECT_EQ(cache.uploaded(), 1u);
  ASSERT_TRUE(cache.get(texture));
  EXPECT_EQ(cache.uploads(), 1u) << "uploaded once";

  texture->apply();
  const uint64_t changed = cache.stamp(texture);
  EXPECT_NE(changed, named);
  EXPECT_FALSE(cache.holds(named)) << "the old revision";
  EXPECT_EQ(cache.uploaded(), 0u) << "the GPU copy holds the old revision";
  ASSERT_TRUE(cache.get(texture));
  EXPECT_EQ(cache.last_stamp(texture), changed);
  EXPECT_EQ(cache.uploads(), 2u);
}

// A 16 x 8 software window whose frames are drawn by a FrameRenderer, read at the middle.
class TextureCacheDraw : public testing::SdlSuite {
 protected:
  static constexpr int kW = 16, kH = 8;
  // One frame, and the colour of its middle pixel.
  engine::Color middle() {
    engine.frame(1.0f / 60);
    renderer.render(engine);
    auto pixels = renderer.read_pixels();
    EXPECT_TRUE(pixels.ok());
    return pixels.ok() ? pixels.value().get_pixel(kW / 2, kH / 2) : engine::Color{};
  }

  SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32)};
  RendererPtr sdl{SDL_CreateSoftwareRenderer(surface.get())};
  FrameRenderer renderer{sdl.get(), TESSERA_SOURCE_DIR "/assets/fonts"};
  engine::Engine engine;
};

// A UI image drawn at another size than its texture is made at that size from the texture's
// pixels: the texture is never uploaded, and a change of its pixels still shows.
TEST_F(TextureCacheDraw, AnImageDrawnAtAnotherSizeTakesNoUploadAndShowsItsChanges) {
  auto texture = std::make_shared<engine::Texture>(2, 2);
  const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  const auto fill = [&](engine::Color c) {
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) texture->set_pixel(x, y, c);
    texture->apply();
  };
  fill(red);
  engine::Object& ui = engine.scene().create("UI");
  ui.add<engine::Canvas>();
  engine::Object& icon = ui.create_child("Icon");
  engine::RectTransform::stretch(icon);
  icon.add<engine::Image>(engine::Sprite::whole(texture));

  EXPECT_EQ(middle(), red);
  EXPECT_EQ(middle(), red) << "a frame that changed nothing";
  fill(blue);
  EXPECT_EQ(middle(), blue);
  EXPECT_EQ(renderer.textures().uploaded(), 0u);
  EXPECT_EQ(renderer.textures().uploads(), 0u);
}

TEST_F(TextureCacheDraw, ATextureDroppedWhileHiddenShowsItsPixelsWhenShownAgain) {
  auto texture = std::make_shared<engine::Texture>(1, 1);
  const engine::Color green{0, 1, 0, 1};
  texture->set_pixel(0, 0, green);
  texture->apply();
  engine::Object& ui = engine.scene().create("UI");
  ui.add<engine::Canvas>();
  engine::Object& strip = ui.create_child("Strip");
  engine::RectTransform::stretch(strip);
  strip.add<engine::RawImage>().texture = texture;

  EXPECT_EQ(middle(), green);
  const std::size_t shown = renderer.textures().held();
  strip.set_active(false);
  for (uint64_t i = 0; i <= TextureCache::kIdleFrames; ++i) middle();
  EXPECT_EQ(renderer.textures().held(), shown - 1) << "the hidden image's copy is dropped";
  strip.set_active(true);
  EXPECT_EQ(middle(), green);
  EXPECT_EQ(renderer.textures().held(), shown);
}

}  // namespace
}  // namespace sdl
