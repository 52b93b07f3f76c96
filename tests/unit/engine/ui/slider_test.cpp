// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "tests/unit/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using SliderTest = test::UiFixture;

// Values clamp to 0..1 before they are compared with the current one: 2 is heard as 1, 3 is then
// no change, -1 is heard as 0, and NaN is not heard at all.
TEST(SliderValue, ClampedAndHeardOnChange) {
  Slider slider(0.5f);
  std::vector<float> heard;
  slider.on_value_changed.add([&](float v) { heard.push_back(v); });
  for (float v : {0.5f, 2.0f, 3.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 0.3f})
    slider.set_value(v);
  EXPECT_EQ(heard, (std::vector<float>{1, 0, 0.3f}));
}

TEST_F(SliderTest, MovesItsFillAndHandle) {
  Object& o = box(*canvas_object, "slider", {100, 500, 800, 40});
  auto& slider = o.add<Slider>();
  auto& fill = *element(o, "fill", {0, 0}, {0, 1}, {0, 0}, {0, 0}).get<RectTransform>();
  auto& handle = *element(o, "handle", {0, 0}, {0, 1}, {-20, 0}, {20, 0}).get<RectTransform>();
  slider.set_fill(fill);
  slider.set_handle(handle);
  slider.set_value(0.25f);
  // A quarter of the 800 units is 200. The handle reaches 20 units left of that point, so its x is
  // 100 + 200 - 20 = 280.
  EXPECT_FLOAT_EQ(fill.canvas_rect().w, 200);
  EXPECT_FLOAT_EQ(handle.canvas_rect().x, 280);
}

}  // namespace
}  // namespace engine
