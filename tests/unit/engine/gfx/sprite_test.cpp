// SPDX-License-Identifier: Apache-2.0
#include "engine/gfx/sprite.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks how a Sprite derives its size and world bounds. The size is the rect in texels divided by
// the pixels per unit; bounds scales that and places it so that the pivot falls on the position.
TEST(Sprite, WholeCoversTheTextureCentredAtOneTexelPerUnit) {
  const Sprite s = Sprite::whole(std::make_shared<Texture>(20, 10));
  EXPECT_EQ(s.rect, (Rect{0, 0, 20, 10}));
  EXPECT_EQ(s.pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(s.size(), (Vec2{20, 10}));
  // A null texture is accepted and gives a default rect.
  EXPECT_EQ(Sprite::whole(nullptr).rect, (Rect{}));
}

TEST(Sprite, BoundsFollowPivotPixelsPerUnitAndScale) {
  struct Case {
    Vec2 pivot;
    float ppu;
    Vec3 position, scale;
    Rect expected;
  };
  // In the second case 20 x 10 texels at 2 per unit make 10 x 5 units. The centre pivot then puts
  // the left edge at 1 - 5 = -4 and the bottom at 1 - 2.5 = -1.5.
  const Case cases[] = {
      {{0.5f, 0.5f}, 1, {0, 0, 0}, {1, 1, 1}, {-10, -5, 20, 10}},
      {{0.5f, 0.5f}, 2, {1, 1, 5}, {1, 1, 1}, {-4, -1.5f, 10, 5}},
      {{0, 0}, 1, {3, 4, 0}, {2, 0.5f, 1}, {3, 4, 40, 5}},
      {{1, 1}, 10, {0, 0, 0}, {1, 1, 1}, {-2, -1, 2, 1}},
      // Mirrored: the rectangle flips about the pivot and keeps a positive size.
      {{0, 0}, 1, {0, 0, 0}, {-1, 1, 1}, {-20, 0, 20, 10}},
  };
  for (const Case& c : cases) {
    Sprite s = Sprite::whole(std::make_shared<Texture>(20, 10), c.pivot, c.ppu);
    EXPECT_EQ(s.bounds(c.position, c.scale), c.expected)
        << "pivot " << c.pivot.x << "," << c.pivot.y << " ppu " << c.ppu;
  }
}

TEST(Sprite, SubRectangleSizesTheSprite) {
  // 8 x 4 texels at 4 per unit give 2 x 1. The rect's offset of 16, 8 selects texels and does not
  // move the bounds.
  Sprite s{std::make_shared<Texture>(64, 64), {16, 8, 8, 4}, {0.5f, 0.5f}, 4};
  EXPECT_EQ(s.size(), (Vec2{2, 1}));
  EXPECT_EQ(s.bounds({0, 0, 0}), (Rect{-1, -0.5f, 2, 1}));
}

}  // namespace
}  // namespace engine
