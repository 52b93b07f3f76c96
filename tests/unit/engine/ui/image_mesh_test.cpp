// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/image_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/ui/image.h"

namespace engine {
namespace {

// Checks the triangles that an image turns into for a given rectangle: how much they cover, where
// they lie and which part of the texture they show. Most tests build a filled image, ask
// image_triangles for its vertices and measure these with the area helper or one by one; the last
// checks the rectangle an image is drawn in. No engine or window is needed. The shared rectangle
// is neither square nor at the origin, so mixing up width and height, or losing the offset,
// changes the results.
constexpr Rect kRect{100, 200, 80, 40};

// Adds half the absolute cross product of each three vertices, so the winding does not matter, but
// triangles that overlap count twice and push the sum over the expected share. No vertices give 0.
float area(const std::vector<UiVertex>& tris) {
  float sum = 0;
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vec2 a = tris[i].position, b = tris[i + 1].position, c = tris[i + 2].position;
    sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return sum;
}

std::vector<UiVertex> filled(FillMethod method, FillOrigin origin, float amount,
                             bool clockwise = true) {
  Image img;
  img.type = ImageType::Filled;
  img.fill_method = method;
  img.fill_origin = origin;
  img.fill_clockwise = clockwise;
  img.set_fill_amount(amount);
  return image_triangles(img, kRect);
}

// Every origin is tried with both methods, also those that lie on the other axis, such as
// Horizontal from the Top. An amount of 0.3 across must cover 24 x 40 = 960 of the 3200 units.
TEST(ImageMesh, LinearFillAreaMatchesTheAmount) {
  for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical})
    for (FillOrigin o : {FillOrigin::Left, FillOrigin::Right, FillOrigin::Bottom, FillOrigin::Top})
      for (float a : {0.0f, 0.1f, 0.3f, 0.5f, 0.9f, 1.0f}) {
        const auto tris = filled(m, o, a);
        EXPECT_EQ(tris.size() % 3, 0u);
        EXPECT_NEAR(area(tris) / (kRect.w * kRect.h), a, 1e-5)
            << int(m) << " origin " << int(o) << " amount " << a;
      }
}

// A radial fill sweeps an angle: amount 1 is a full turn. Its area equals the amount where the
// sweep ends on a corner or an edge's middle (every eighth), and its last edge points along
// the swept angle, measured in the image's own square.
TEST(ImageMesh, RadialFillSweepsTheAngleFromItsOrigin) {
  const float pi = 3.14159265f;
  for (FillOrigin o : {FillOrigin::Left, FillOrigin::Right, FillOrigin::Bottom, FillOrigin::Top})
    for (bool cw : {true, false}) {
      // An eighth from the Left is the triangle from the centre to the left edge's middle and on
      // to a corner: 40 x 20 / 2 = 400 of 3200, which is 0.125.
      for (float a : {0.0f, 0.125f, 0.25f, 0.5f, 0.625f, 0.875f, 1.0f})
        EXPECT_NEAR(area(filled(FillMethod::Radial, o, a, cw)) / (kRect.w * kRect.h), a, 1e-5)
            << "origin " << int(o) << " cw " << cw << " amount " << a;
      // Angles run counterclockwise from the right, with y upwards.
      const float start = o == FillOrigin::Right  ? 0
                          : o == FillOrigin::Top  ? pi / 2
                          : o == FillOrigin::Left ? pi
                                                  : 3 * pi / 2;
      for (float a : {0.1f, 0.3f, 0.7f}) {
        const auto tris = filled(FillMethod::Radial, o, a, cw);
        ASSERT_FALSE(tris.empty());
        // Relies on the order of the vertices: the last one must be the outer end of the swept
        // edge.
        const Vec2 end = tris.back().position;
        // Dividing by width and height before taking the angle turns the 80 x 40 rectangle into a
        // unit square around its centre.
        const float got =
            std::atan2((end.y - kRect.y) / kRect.h - 0.5f, (end.x - kRect.x) / kRect.w - 0.5f);
        // From the Top, clockwise, an amount of 0.1 ends at 90 - 36 = 54 degrees.
        const float want = start + (cw ? -1 : 1) * a * 2 * pi;
        // atan2 stays within half a turn either way while the wanted angle may go past a full one:
        // 270 + 252 = 522 degrees is the same as 162. The remainder takes whole turns out of the
        // difference.
        EXPECT_NEAR(std::remainder(got - want, 2 * pi), 0, 1e-4)
            << "origin " << int(o) << " cw " << cw << " amount " << a;
      }
    }
}

TEST(ImageMesh, QuarterRingFromTheTopClockwiseCoversTheUpperRight) {
  const auto tris = filled(FillMethod::Radial, FillOrigin::Top, 0.25f);
  // Without this an empty result would pass, as the loop would check nothing.
  ASSERT_FALSE(tris.empty());
  for (const UiVertex& v : tris) {
    EXPECT_GE(v.position.x, kRect.x + kRect.w / 2 - 1e-3);
    EXPECT_GE(v.position.y, kRect.y + kRect.h / 2 - 1e-3);
  }
}

// The sprite takes texels 16 to 48 of 64 across and 8 to 24 of 32 up, so both u and v run from
// 0.25 to 0.75. Its right half starts at u 0.5 and at x 140. The fill method is left at its
// default, which has to be horizontal here.
TEST(ImageMesh, UvFollowTheSpriteRectangleAndTheFill) {
  auto tex = std::make_shared<Texture>(64, 32);
  Image img(Sprite{tex, {16, 8, 32, 16}});
  img.type = ImageType::Filled;
  img.fill_origin = FillOrigin::Right;
  img.set_fill_amount(0.5f);
  const auto tris = image_triangles(img, kRect);
  ASSERT_EQ(tris.size(), 6u);
  for (const UiVertex& v : tris) {
    EXPECT_GE(v.position.x, kRect.x + 40 - 1e-3) << "the right half only";
    EXPECT_GE(v.uv.x, 0.5f - 1e-6);
    EXPECT_LE(v.uv.x, 0.75f + 1e-6);
    EXPECT_GE(v.uv.y, 0.25f - 1e-6);
    EXPECT_LE(v.uv.y, 0.75f + 1e-6);
  }
  img.type = ImageType::Simple;  // the fill is ignored
  EXPECT_NEAR(area(image_triangles(img, kRect)), kRect.w * kRect.h, 1e-3);
}

// The sprite is half as wide as high. In 80 x 40 the height limits it to 20 x 40, moved in by 30;
// in 100 x 400 the width limits it to 100 x 200, moved up by 100.
TEST(ImageMesh, PreserveAspectFitsAndCentres) {
  auto tex = std::make_shared<Texture>(50, 100);
  Image img(Sprite::whole(tex));
  EXPECT_EQ(img.draw_rect(kRect), kRect);
  img.preserve_aspect = true;
  EXPECT_EQ(img.draw_rect(kRect), (Rect{130, 200, 20, 40}));
  EXPECT_EQ(img.draw_rect({0, 0, 100, 400}), (Rect{0, 100, 100, 200}));
}

}  // namespace
}  // namespace engine
