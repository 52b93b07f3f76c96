#include "app/board/board_files.h"

#include <gtest/gtest.h>

#include "engine/gfx/png_codec.h"
#include "tests/unit/app/doubles/memory_services.h"

namespace tessera {
namespace {

using engine::Color;
using engine::Texture;

TEST(BoardFiles, WritesPngIntoItsFolder) {
  testing::MemoryStorage storage;
  Texture t(3, 2);
  t.set_pixel(2, 1, {1, 0, 0, 1});
  ASSERT_TRUE(writeTexturePng(storage, t, "List/3", "7c").ok());
  EXPECT_EQ(storage.log, (std::vector<std::string>{"mkdir List/3", "write List/3/7c.png"}));
  Texture back;
  ASSERT_TRUE(engine::decode_png(storage.files["List/3/7c.png"], back).ok());
  EXPECT_EQ(back.width(), 3);
  EXPECT_EQ(back.get_pixel(2, 1), (Color{1, 0, 0, 1}));
}

TEST(BoardFiles, ProgressOfTheWrongKindCountsAsNoBytes) {
  testing::MemoryStorage storage;
  Texture good(4, 4);
  good.fill({0, 1, 0, 1});
  storage.files["ok.png"] = *engine::encode_png(good);
  storage.files["small.png"] = *engine::encode_png(Texture(2, 4));
  storage.files["junk.png"] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  storage.files["empty.png"] = {};
  for (const char* path : {"small.png", "junk.png", "empty.png", "missing.png"}) {
    Texture layer(4, 4);
    layer.set_pixel(0, 0, Color::white());
    EXPECT_FALSE(readProgress(storage, path, layer)) << path;
    EXPECT_EQ(layer.get_pixel(0, 0), Color::white()) << path;  // left as it was
    EXPECT_EQ(layer.get_pixel(3, 3), Color::clear()) << path;
  }
  Texture layer(4, 4);
  EXPECT_TRUE(readProgress(storage, "ok.png", layer));
  EXPECT_EQ(layer.get_pixel(3, 3), (Color{0, 1, 0, 1}));
}

TEST(BoardFiles, OpaqueRgbProgressLoadsAsOpaqueColours) {
  testing::MemoryStorage storage;
  Texture rgb(2, 2, engine::PixelFormat::RGB24);
  rgb.fill({0, 0, 1, 1});
  storage.files["rgb.png"] = *engine::encode_png(rgb);
  Texture layer(2, 2);
  ASSERT_TRUE(readProgress(storage, "rgb.png", layer));
  EXPECT_EQ(layer.format(), engine::PixelFormat::RGBA32);
  EXPECT_EQ(layer.get_pixel(1, 1), (Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace tessera
