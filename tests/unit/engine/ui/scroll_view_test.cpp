#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include "tests/unit/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// A viewport of 1000 x 1000 units at canvas (40, 400), content anchored to its top-left.
class ScrollViewTest : public test::UiFixture {
 protected:
  ScrollViewTest() : UiFixture({540, 960}) {}  // scale 0.5: distances below are pixels / 2

  ScrollView& make(Vec2 content_size, bool horizontal, bool vertical) {
    Object& view = box(*canvas_object, "scroll", {40, 400, 1000, 1000});
    auto& sv = view.add<ScrollView>();
    sv.horizontal = horizontal;
    sv.vertical = vertical;
    Object& content =
        element(view, "content", {0, 1}, {0, 1}, {0, -content_size.y}, {content_size.x, 0});
    sv.set_content(*content.get<RectTransform>());
    return sv;
  }
  static Rect content_of(const ScrollView& sv) { return sv.content()->canvas_rect(); }
};

TEST_F(ScrollViewTest, VerticalPositionIsOneAtTheTopAndClamped) {
  auto& sv = make({1000, 3000}, false, true);
  EXPECT_FLOAT_EQ(sv.vertical_normalized_position(), 1);
  struct Case {
    float set, want, content_y;  // content_y: the content's bottom in canvas units
  };
  const Case cases[] = {{0, 0, 400},      {0.5f, 0.5f, -600}, {1, 1, -1600},
                        {1.5f, 1, -1600}, {-2, 0, 400},       {0.25f, 0.25f, -100}};
  for (const Case& c : cases) {
    sv.set_vertical_normalized_position(c.set);
    EXPECT_FLOAT_EQ(sv.vertical_normalized_position(), c.want) << c.set;
    EXPECT_NEAR(content_of(sv).y, c.content_y, 1e-3) << c.set;
    EXPECT_NEAR(content_of(sv).x, 40, 1e-3) << "a vertical position leaves x alone";
  }
}

TEST_F(ScrollViewTest, ScrollingStopsAtTheEnds) {
  auto& sv = make({1000, 3000}, false, true);
  sv.scroll_by({0, -50});  // pulling the content down past the top
  EXPECT_FLOAT_EQ(sv.vertical_normalized_position(), 1);
  sv.scroll_by({0, 500});  // 1000 units of the 2000 it can go
  EXPECT_FLOAT_EQ(sv.vertical_normalized_position(), 0.5f);
  sv.scroll_by({300, 5000});
  EXPECT_FLOAT_EQ(sv.vertical_normalized_position(), 0);
  EXPECT_NEAR(content_of(sv).x, 40, 1e-3) << "x does not scroll in a vertical view";
}

TEST_F(ScrollViewTest, ShortContentRestsAtTheTop) {
  auto& sv = make({1000, 600}, false, true);
  sv.scroll_by({0, 200});
  sv.set_vertical_normalized_position(0);
  EXPECT_FLOAT_EQ(sv.vertical_normalized_position(), 1);
  EXPECT_NEAR(content_of(sv).y + content_of(sv).h, 1400, 1e-3);
}

// The palette bar: a row of buttons that scrolls sideways.
TEST_F(ScrollViewTest, HorizontalViewScrollsSidewaysByDragAndWheel) {
  auto& sv = make({2500, 1000}, true, false);
  EXPECT_FLOAT_EQ(sv.horizontal_normalized_position(), 0);
  sv.scroll_by({-375, 400});  // 750 of 1500 units to the right; y ignored
  EXPECT_FLOAT_EQ(sv.horizontal_normalized_position(), 0.5f);
  EXPECT_NEAR(content_of(sv).y, 400, 1e-3);
  engine.input().move({300, 400});
  engine.input().wheel(1);  // away from the user: back towards the start
  frame();
  EXPECT_NEAR(content_of(sv).x, 40 - 750 + 80, 1e-3);
  sv.set_horizontal_normalized_position(7);
  EXPECT_FLOAT_EQ(sv.horizontal_normalized_position(), 1);
  EXPECT_NEAR(content_of(sv).x, 40 - 1500, 1e-3);
}

}  // namespace
}  // namespace engine
