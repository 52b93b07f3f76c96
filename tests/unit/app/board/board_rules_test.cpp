// SPDX-License-Identifier: Apache-2.0
#include "app/board/board_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tessera {
namespace {

using engine::Color;
using engine::Texture;

TEST(BoardRules, ViewWidensOnlyForLargePictures) {
  struct Case {
    int w, h;
    float added;
  };
  const Case cases[] = {
      {40, 40, 0},
      {45, 50, 0},
      {60, 40, 15.0f * (1920.0f / 1080.0f) * 0.5f},
      {40, 60, 5},
      {100, 100, (55.0f * (1920.0f / 1080.0f) + 50.0f) * 0.5f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(widenedOrthographicSize(20, c.w, c.h, 1080, 1920), 20 + c.added) << c.w;
  EXPECT_NEAR(widenedOrthographicSize(0, 60, 40, 1080, 1920), 13.333f, 1e-3f);
}

TEST(BoardRules, WorldPointToCell) {
  const engine::Vec2 offset{5, 3};  // a 10 x 6 picture
  const engine::Vec3 pos{2, -1, 0};
  struct Case {
    float x, y;
    std::optional<Cell> cell;
  };
  const Case cases[] = {
      {-3, -4, Cell{0, 0}},  // bottom-left corner belongs to cell (0, 0)
      {-2.999f, -3.5f, Cell{0, 0}},
      {-2, -4, Cell{1, 0}},  // a left edge belongs to the cell on its right
      {6.999f, 1.999f, Cell{9, 5}},
      {7, 0, std::nullopt},  // the right edge of the picture is outside
      {0, 2, std::nullopt},  // the top edge too
      {-3.001f, 0, std::nullopt},
      {0, -4.001f, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cellAtWorld({c.x, c.y, 100}, offset, pos, 10, 6), c.cell) << c.x << "," << c.y;
  }
}

TEST(BoardRules, StrokeCrossesEveryCellOnItsLineInsideThePicture) {
  struct Case {
    const char* what;
    engine::Vec2 from, to;
    std::vector<Cell> cells;
  };
  const Case cases[] = {
      {"one cell", {2.5f, 1.5f}, {2.9f, 1.1f}, {{2, 1}}},
      {"along a row", {0.5f, 0.5f}, {3.5f, 0.5f}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"backwards and down", {1.5f, 3.5f}, {1.2f, 0.2f}, {{1, 3}, {1, 2}, {1, 1}, {1, 0}}},
      {"a shallow slope", {0.5f, 0.5f}, {3.5f, 1.3f}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}}},
      {"a steep slope", {0.2f, 0.5f}, {1.2f, 2.5f}, {{0, 0}, {0, 1}, {0, 2}, {1, 2}}},
      {"in from outside", {-5.5f, 1.5f}, {1.5f, 1.5f}, {{0, 1}, {1, 1}}},
      {"out past the top", {4.5f, 2.5f}, {4.5f, 40}, {{4, 2}, {4, 3}}},
      {"wholly outside", {-3, -1}, {7, -0.5f}, {}},
      {"not a number", {NAN, 1}, {2, 2}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(cellsOnStroke(c.from, c.to, 5, 4), c.cells) << c.what;
  // A stroke across a large picture walks each cell once: no more than its two sides.
  const auto long_way = cellsOnStroke({0.1f, 0.3f}, {999.9f, 999.7f}, 1000, 1000);
  EXPECT_LE(long_way.size(), 2000u);
  EXPECT_EQ(long_way.front(), (Cell{0, 0}));
  EXPECT_EQ(long_way.back(), (Cell{999, 999}));
}

TEST(BoardRules, NextColourSearchStartsAtTheFinishedOneAndWraps) {
  using M = std::vector<std::vector<int32_t>>;
  // Five colours; colours 3 and 0 have cells left.
  const M a{{1}, {}, {}, {5}, {}};
  EXPECT_EQ(nextUnfinishedColor(a, 2), 3);
  const M b{{}, {7}, {}, {}, {}};
  EXPECT_EQ(nextUnfinishedColor(b, 4), 1);
  const M none{{}, {}, {}};
  EXPECT_EQ(nextUnfinishedColor(none, 1), std::nullopt);
  EXPECT_EQ(nextUnfinishedColor(M{}, 0), std::nullopt);
  const M self{{}, {2}, {}};
  EXPECT_EQ(nextUnfinishedColor(self, 1), 1);  // the selected colour itself comes first
}

TEST(BoardRules, RemoveCellFromAscendingList) {
  std::vector<int32_t> cells{3, 8, 21};
  EXPECT_TRUE(removeCell(cells, 8));
  EXPECT_FALSE(removeCell(cells, 8));
  EXPECT_FALSE(removeCell(cells, 4));
  EXPECT_EQ(cells, (std::vector<int32_t>{3, 21}));
}

TEST(BoardRules, HintTargetCentresTheCellOnTheOrigin) {
  // w = 10: cells 3 and 21 are (3, 0) and (1, 2); the hint takes the first of the list.
  const std::vector<int32_t> list{3, 21};
  const Cell first{list.front() % 10, list.front() / 10};
  EXPECT_EQ(first, (Cell{3, 0}));
  const engine::Vec2 offset{5, 4};
  const engine::Vec3 target = hintTarget(first, offset, 0);
  EXPECT_EQ(target, (engine::Vec3{1.5f, 3.5f, 0}));
  // With the picture there, the cell's centre maps to world (0, 0).
  EXPECT_EQ(cellAtWorld({0, 0, 0}, offset, target, 10, 8), first);
  EXPECT_EQ(cellAtWorld({-0.5f, -0.5f, 0}, offset, target, 10, 8), first);
}

TEST(BoardRules, CombinedPictureTakesColourAboveHalfAlpha) {
  Texture layer(3, 1), grey(3, 1);
  grey.fill({0.5f, 0.5f, 0.5f, 1});
  layer.set_pixel(0, 0, {1, 0, 0, 1});
  // A byte channel cannot hold one half: 127 is just below it (grey), 128 just above (colour).
  layer.set_pixel(1, 0, {0, 1, 0, 127 / 255.0f});
  layer.set_pixel(2, 0, {0, 0, 1, 128 / 255.0f});
  const Texture out = combinePictures(layer, grey);
  ASSERT_EQ(out.width(), 3);
  EXPECT_EQ(out.format(), engine::PixelFormat::RGBA32);
  EXPECT_EQ(out.filter(), engine::Filter::Point);
  EXPECT_EQ(out.get_pixel(0, 0), (Color{1, 0, 0, 1}));
  EXPECT_EQ(out.get_pixel(1, 0), grey.get_pixel(1, 0));
  EXPECT_EQ(out.get_pixel(2, 0), layer.get_pixel(2, 0));
}

}  // namespace
}  // namespace tessera
