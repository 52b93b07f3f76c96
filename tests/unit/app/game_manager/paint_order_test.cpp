// SPDX-License-Identifier: Apache-2.0
// The order cells are painted in: recorded by every way of painting, saved with the progress,
// and read back with it.
#include <gtest/gtest.h>

#include <optional>

#include "board_rig.h"

namespace tessera::testing {
namespace {

TEST(GameManagerPaintOrder, TapsAStrokeAndTheBucketReplayInPaintOrderAfterASave) {
  std::vector<uint8_t> saved;
  std::vector<int32_t> painted;
  {
    BoardRig rig(fourColours());
    rig.open();
    rig.tap(1, 0);  // red, selected first
    rig.tap(0, 2);
    rig.press(rig.cellScreen(0, 0));  // held, then dragged up over (0, 1) to (0, 2)
    rig.frames(33);
    for (int y = 1; y <= 2; ++y) {
      rig.engine.input().move(rig.cellScreen(0, y));
      rig.frame();
    }
    rig.release(rig.cellScreen(0, 2));
    rig.gm->paintbucket();  // the last red cell; blue is selected next
    rig.tap(3, 2);
    rig.gm->paintbucket();  // blue's other six, last first
    painted = rig.gm->paintOrder.cells();
    ASSERT_TRUE(rig.gm->saveProgress());
    saved = rig.storage.files.at(BoardRig::kProgress);
  }
  // Indices are x + 6 y.
  EXPECT_EQ(painted, (std::vector<int32_t>{1, 12, 0, 6, 13, 15, 21, 20, 14, 9, 3, 2}));

  BoardRig again(fourColours());
  again.storage.files[BoardRig::kProgress] = saved;
  again.open();
  again.gm->yes();
  again.seconds(0.5f);
  EXPECT_EQ(again.gm->paintOrder.cells(), painted);
  again.tap(4, 0);  // yellow goes on after what was there
  painted.push_back(4);
  EXPECT_EQ(again.gm->paintOrder.cells(), painted);
}

// The order of a saved file, or nothing when the file carries none.
std::optional<std::vector<int32_t>> savedOrder(const std::vector<uint8_t>& file) {
  std::vector<engine::PngChunk> chunks;
  engine::Texture t;
  if (!engine::decode_png(file, t, &chunks).ok() || chunks.size() != 1) return std::nullopt;
  return decodePaintOrder(chunks[0].data, int64_t{t.width()} * t.height());
}

TEST(GameManagerPaintOrder, AFailedSaveKeepsTheFileAndItsOrderAndTheNextSaveHasItAll) {
  BoardRig rig(fourColours());
  rig.open();
  rig.tap(1, 0);
  ASSERT_TRUE(rig.gm->saveProgress());
  const std::vector<uint8_t> first = rig.storage.files.at(BoardRig::kProgress);
  EXPECT_EQ(savedOrder(first), std::vector<int32_t>{1});

  rig.storage.full = true;
  rig.tap(0, 0);
  EXPECT_FALSE(rig.gm->saveProgress());
  EXPECT_EQ(rig.storage.files.at(BoardRig::kProgress), first) << "the old file, order and all";

  rig.storage.full = false;
  rig.tap(0, 1);
  ASSERT_TRUE(rig.gm->saveProgress());
  EXPECT_EQ(savedOrder(rig.storage.files.at(BoardRig::kProgress)), (std::vector<int32_t>{1, 0, 6}));
}

TEST(GameManagerPaintOrder, AProgressFileWithoutTheOrderReplaysInScanOrder) {
  BoardRig rig(fourColours());
  engine::Texture layer(6, 4, engine::PixelFormat::RGBA32);
  layer.set_pixel(5, 0, kYellow);  // y counts up from the last row of the art
  layer.set_pixel(0, 1, kRed);
  layer.set_pixel(4, 0, kYellow);
  rig.storage.files[BoardRig::kProgress] = png(layer);
  rig.open();
  rig.gm->yes();
  EXPECT_EQ(rig.gm->paintOrder.cells(), (std::vector<int32_t>{4, 5, 6}));
}

TEST(GameManagerPaintOrder, StartingOverForgetsTheSavedOrder) {
  BoardRig rig(fourColours());
  engine::Texture layer(6, 4, engine::PixelFormat::RGBA32);
  layer.set_pixel(0, 0, kRed);
  layer.set_pixel(0, 1, kRed);
  const engine::PngChunk order{PaintOrder::kChunkType, encodePaintOrder(std::vector{6, 0})};
  auto saved = engine::encode_png(layer, std::span(&order, 1));
  ASSERT_TRUE(saved.ok());
  rig.storage.files[BoardRig::kProgress] = saved.value();
  rig.open();
  rig.gm->no();
  rig.seconds(0.5f);
  rig.tap(1, 0);
  EXPECT_EQ(rig.gm->paintOrder.cells(), std::vector<int32_t>{1});
  ASSERT_TRUE(rig.gm->saveProgress());
  std::vector<engine::PngChunk> chunks;
  engine::Texture t;
  ASSERT_TRUE(engine::decode_png(rig.storage.files.at(BoardRig::kProgress), t, &chunks).ok());
  ASSERT_EQ(chunks.size(), 1u);
  EXPECT_EQ(chunks[0].data, encodePaintOrder(std::vector<int32_t>{1}));
}

}  // namespace
}  // namespace tessera::testing
