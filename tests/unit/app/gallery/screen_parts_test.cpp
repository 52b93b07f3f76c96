// SPDX-License-Identifier: Apache-2.0
// The drifting background, and the look the grid's cells rely on.
#include <gtest/gtest.h>

#include "app/gallery/scrolback.h"
#include "engine/ui/raw_image.h"
#include "tests/unit/app/gallery/gallery_rig.h"

namespace tessera {
namespace {

using testing::GalleryRig;

TEST(Scrolback, DriftsThreeHundredthsOfTheWidthASecondAndWrapsAround) {
  GalleryRig rig;
  rig.catalogue(0, 2);
  rig.open();
  auto* strip = rig.at("Canvas/Background/Strip").get<engine::RawImage>();
  ASSERT_NE(strip->texture, nullptr) << "the generated pattern loads";
  EXPECT_TRUE(strip->repeat_x);
  EXPECT_FALSE(strip->texture->empty());
  const float start = strip->uv_rect.x;
  rig.seconds(2);
  EXPECT_NEAR(strip->uv_rect.x - start, 0.06f, 1e-3f);
  strip->uv_rect.x = 0.99f;
  rig.seconds(1);
  EXPECT_NEAR(strip->uv_rect.x, 0.02f, 1e-3f) << "kept within 0..1";
  EXPECT_FLOAT_EQ(strip->uv_rect.w, 1.0f) << "the 1080 x 400 pattern spans the strip once";
  rig.engine.ui().set_window_size({1500, 1920});  // a wider window: more of the pattern
  rig.frames(2);
  EXPECT_NEAR(strip->uv_rect.w, 1500.0f / 1080, 1e-3f);
  rig.engine.ui().set_window_size({2000, 1920});  // square enough for the 1920-unit width
  rig.frames(2);
  EXPECT_NEAR(strip->uv_rect.w, 1920.0f / 1080, 1e-3f);
}

// The file is taken away before open(), because the pattern is loaded while the screen is set up.
// The strip must then be hidden and the screen must keep running.
TEST(Scrolback, WithoutAPatternTheStripIsLeftOut) {
  GalleryRig rig;
  rig.resources.files.erase("Backgrounds/gallery");
  rig.catalogue(0, 2);
  rig.open();
  EXPECT_FALSE(rig.shown("Canvas/Background/Strip"));
  rig.frames(3);  // and nothing else minds
  EXPECT_EQ(rig.left(), "");
}

}  // namespace
}  // namespace tessera
