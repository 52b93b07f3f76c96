// SPDX-License-Identifier: Apache-2.0
#include "engine/gfx/camera.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks the conversions between screen pixels, viewport fractions and world units for an
// orthographic camera. Each test starts from the camera portrait() builds, changes the settings it
// is about and compares points through this helper, whose tolerance absorbs float rounding. Known
// points pin down the mapping, and round trips then check that each conversion undoes its
// counterpart.
void expect_near(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// orthographic_size is half the height of the view, so 5 shows y from -5 to 5. The half width
// follows from the screen: 5 * 1080 / 1920 = 2.8125.
Camera portrait() {
  Camera c;
  c.orthographic_size = 5;
  c.position = {0, 0, -10};
  c.screen_size = {1080, 1920};
  return c;
}

TEST(Camera, KnownScreenPointsMapToTheViewEdges) {
  const Camera c = portrait();
  const float half_w = 5 * 1080.0f / 1920.0f;
  EXPECT_FLOAT_EQ(c.half_width(), half_w);
  struct Case {
    Vec3 screen, world;
  };
  // Screen z is the distance in front of the camera: 3 becomes world z -10 + 3 = -7. In the last
  // row, x 270 is a quarter of the way across, so -half_w / 2, and y 1440 is three quarters up, so
  // 2.5.
  const Case cases[] = {
      {{540, 960, 0}, {0, 0, -10}},
      {{0, 0, 0}, {-half_w, -5, -10}},
      {{1080, 1920, 0}, {half_w, 5, -10}},
      {{1080, 0, 10}, {half_w, -5, 0}},
      {{270, 1440, 3}, {-half_w / 2, 2.5f, -7}},
  };
  for (const Case& k : cases) {
    expect_near(c.screen_to_world(k.screen), k.world);
    expect_near(c.world_to_screen(k.world), k.screen);
  }
}

TEST(Camera, PositionAndSizeMoveAndZoomTheView) {
  Camera c = portrait();
  c.position = {3, -2, -10};
  c.orthographic_size = 2;
  expect_near(c.screen_to_world({540, 960, 0}), {3, -2, -10});
  // The top edge lies at the camera's y plus the size: -2 + 2 = 0.
  expect_near(c.screen_to_world({540, 1920, 0}), {3, 0, -10});
  expect_near(c.world_to_viewport({3, 0, 0}), {0.5f, 1, 10});
}

TEST(Camera, ViewportRectOffsetsAndNarrowsTheView) {
  Camera c = portrait();
  c.viewport = {0.5f, 0, 0.5f, 1};  // the right half of the screen
  // The aspect is that of the viewport's part of the screen: half of 1080 is 540 pixels.
  EXPECT_FLOAT_EQ(c.aspect(), 540.0f / 1920.0f);
  expect_near(c.screen_to_viewport({540, 960, 4}), {0, 0.5f, 4});
  // Pixels count from the viewport's left edge at 540: (810 - 540) / 540 = 0.5.
  expect_near(c.screen_to_viewport({810, 1920, 0}), {0.5f, 1, 0});
  expect_near(c.screen_to_world({810, 960, 0}), {0, 0, -10});
  expect_near(c.viewport_to_world({1, 0, 0}), {c.half_width(), -5, -10});
}

TEST(Camera, ConversionsRoundTrip) {
  Camera a = portrait();
  Camera b = portrait();
  b.position = {-7.5f, 12, 4};
  b.orthographic_size = 13.25f;
  b.screen_size = {800, 600};
  b.viewport = {0.1f, 0.2f, 0.7f, 0.5f};
  // Some points lie off the screen or have a negative z, so a conversion that clamped would fail
  // to round trip.
  const Vec3 points[] = {{0, 0, 0}, {1, 1, 1}, {123.5f, 456.25f, -2}, {-40, 2000, 7}};
  for (const Camera& c : {a, b}) {
    for (Vec3 p : points) {
      expect_near(c.world_to_screen(c.screen_to_world(p)), p);
      expect_near(c.screen_to_world(c.world_to_screen(p)), p);
      expect_near(c.viewport_to_screen(c.screen_to_viewport(p)), p);
      expect_near(c.world_to_viewport(c.viewport_to_world(p)), p);
      expect_near(c.viewport_to_world(c.screen_to_viewport(p)), c.screen_to_world(p));
    }
  }
}

TEST(Camera, ZeroSizedScreenStaysFinite) {
  Camera c = portrait();
  // With no pixels, the aspect and the division by the screen size would have a zero divisor. Only
  // finite results are required, not particular ones.
  c.screen_size = {0, 0};
  const Vec3 w = c.screen_to_world({10, 10, 0});
  EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
  const Vec3 s = c.world_to_screen({1, 1, 0});
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

}  // namespace
}  // namespace engine
