// SPDX-License-Identifier: Apache-2.0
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

// A flick of the palette: 30 window pixels a frame to the left, then let go.
class ScrollFeel : public ScrollViewTest {
 protected:
  ScrollView& palette(bool inertia, bool elastic) {
    ScrollView& sv = make({2500, 1000}, true, false);
    sv.inertia = inertia;
    sv.elastic = elastic;
    return sv;
  }
  void flick(float step, int frames) {
    Vec2 p{300, 400};
    press(p);
    for (int i = 0; i < frames; ++i) move(p = p + Vec2{step, 0});
    release(p);
  }
  void settle(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) frame();
  }
};

TEST_F(ScrollFeel, AFlickGlidesOnAndSlowsToAStopWithInertiaOnly) {
  for (const bool inertia : {false, true}) {
    ScrollView& sv = palette(inertia, false);
    flick(-30, 6);
    const float let_go = content_of(sv).x;
    frame();
    const float next = content_of(sv).x;
    settle(3);
    EXPECT_EQ(sv.velocity(), (Vec2{0, 0})) << inertia;
    if (!inertia) {
      EXPECT_EQ(content_of(sv).x, let_go) << "stops where it was let go";
      continue;
    }
    EXPECT_LT(next, let_go) << "still moving after the release";
    EXPECT_LT(content_of(sv).x, next - 50) << "and on for a while";
    EXPECT_GE(content_of(sv).x, 40 - 1500 - 1e-3f) << "never past the end";
    canvas_object->find("scroll")->destroy();
    frame();
  }
}

TEST_F(ScrollFeel, AGlideStopsAtTheEnd) {
  ScrollView& sv = palette(true, false);
  flick(-120, 8);  // hard enough to run past the end
  settle(3);
  EXPECT_NEAR(sv.horizontal_normalized_position(), 1, 1e-5f);
  EXPECT_NEAR(content_of(sv).x, 40 - 1500, 1e-3f);
}

TEST_F(ScrollFeel, ElasticEdgesStretchWithResistanceAndSpringBack) {
  ScrollView& sv = palette(false, true);
  Vec2 p{300, 400};
  press(p);
  for (int i = 0; i < 10; ++i) move(p = p + Vec2{10, 0});  // 100 pixels past the left end
  const float stretched = content_of(sv).x - 40;           // canvas units
  EXPECT_GT(stretched, 0) << "the end gives";
  EXPECT_LT(stretched, 200 * 0.75f) << "with resistance";
  move(p = p + Vec2{100, 0});
  EXPECT_LT(content_of(sv).x - 40 - stretched, 200 * 0.75f) << "more and more";
  move(p = {300, 400});  // back to where the drag began: no stretch left
  EXPECT_NEAR(content_of(sv).x, 40, 1e-3f);
  for (int i = 0; i < 10; ++i) move(p = p + Vec2{10, 0});
  release(p);
  frame();
  EXPECT_GT(content_of(sv).x, 40) << "springs back over some frames";
  settle(0.5f);
  EXPECT_NEAR(content_of(sv).x, 40, 1e-3f);
  EXPECT_FLOAT_EQ(sv.horizontal_normalized_position(), 0);
}

TEST_F(ScrollFeel, RevealBringsAnItemIntoViewAndKeepsItThereUntilTheUserScrolls) {
  ScrollView& sv = palette(true, true);
  Object& item = element(sv.content()->object(), "item", {0, 0}, {0, 0}, {1800, 400}, {1900, 500});
  auto& rect = *item.get<RectTransform>();
  sv.reveal(rect, 20);
  settle(0.5f);
  // The view's right edge is at canvas x 1040: the item ends 20 units inside it.
  EXPECT_NEAR(rect.canvas_rect().x + 100, 1040 - 20, 0.5f);
  EXPECT_TRUE(sv.revealing());

  rect.set_anchored_position({2440, 450});  // a layout moves it: the view follows, to the end
  settle(0.5f);
  EXPECT_NEAR(content_of(sv).x, 40 - 1500, 0.5f) << "as far as the content goes";

  flick(30, 3);  // the user takes over
  EXPECT_FALSE(sv.revealing());
  settle(3);
  EXPECT_GT(content_of(sv).x, 40 - 1500 + 10);

  const float at = content_of(sv).x;  // an item at canvas x 400..410, well inside the view
  Object& shown =
      element(sv.content()->object(), "shown", {0, 0}, {0, 0}, {400 - at, 450}, {410 - at, 460});
  sv.reveal(*shown.get<RectTransform>(), 20);
  settle(0.5f);
  EXPECT_NEAR(content_of(sv).x, at, 1e-3f) << "an item in view moves nothing";
}
}  // namespace
}  // namespace engine
