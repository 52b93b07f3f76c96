// SPDX-License-Identifier: Apache-2.0
// A desktop list: paging keys, the wheel step in the view's own units, and the scroll bar.
#include "engine/ui/scroll_bar.h"

#include <gtest/gtest.h>

#include "engine/ui/scroll_view.h"
#include "tests/unit/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// A list of 1000 x 3000 units behind a 1000 x 1000 viewport at canvas (40, 400), at half
// scale: window pixels are canvas units / 2. A bar of 40 x 1000 units beside it.
class DesktopList : public test::UiFixture {
 protected:
  DesktopList() : UiFixture({540, 960}) {
    Object& view = box(*canvas_object, "scroll", {40, 400, 1000, 1000});
    sv = &view.add<ScrollView>();
    Object& content = element(view, "content", {0, 1}, {1, 1}, {0, -3000}, {0, 0});
    sv->set_content(*content.get<RectTransform>());
    Object& barObject = box(*canvas_object, "bar", {1040, 400, 40, 1000});
    Object& thumbObject = element(barObject, "thumb", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    thumb = thumbObject.get<RectTransform>();
    bar = &barObject.add<ScrollBar>();
    bar->set_thumb(*thumb);
    bar->set_view(*sv);
  }
  float position() const { return sv->vertical_normalized_position(); }
  void key(Key k, Vec2 pointer = {270, 480}) {
    engine.input().move(pointer);
    engine.input().key(k);
    frame();
  }
  // The bar's window point at a share of its height.
  static Vec2 onBar(float share) { return {530, 200 + 500 * share}; }

  ScrollView* sv = nullptr;
  ScrollBar* bar = nullptr;
  RectTransform* thumb = nullptr;
};

TEST_F(DesktopList, PagingKeysMoveAViewportLessAWheelStepAndToTheEnds) {
  // 2000 units to go; a page is 1000 - 80.
  const struct {
    Key key;
    float position;
  } steps[] = {{Key::PageDown, 1 - 920 / 2000.0f},
               {Key::PageDown, 1 - 1840 / 2000.0f},
               {Key::PageDown, 0},
               {Key::PageUp, 920 / 2000.0f},
               {Key::Home, 1},
               {Key::End, 0},
               {Key::PageUp, 920 / 2000.0f}};
  for (const auto& s : steps) {
    key(s.key);
    EXPECT_NEAR(position(), s.position, 1e-4f) << key_name(s.key);
  }
  key(Key::Home, {5, 5});  // the pointer over nothing: the list in the window's middle
  EXPECT_FLOAT_EQ(position(), 1);
  key(Key::End, {530, 600});  // over the bar: its list
  EXPECT_FLOAT_EQ(position(), 0);
  // A panel over everything: the keys are not the list's.
  button(*canvas_object, "panel", {0, 0, 1080, 1920});
  key(Key::Home);
  key(Key::Home, {5, 5});
  EXPECT_FLOAT_EQ(position(), 0);
}

TEST_F(DesktopList, AWheelNotchIsTheStepInTheViewsOwnUnits) {
  sv->wheel_step = 100;
  sv->set_vertical_normalized_position(0.5f);
  engine.input().move({270, 480});
  engine.input().wheel(-1);
  frame();
  EXPECT_NEAR(position(), 0.5f - 100 / 2000.0f, 1e-4f);
  // Scaled up twice with its content, a notch moves twice as many canvas units, and the
  // same share of the list.
  sv->object().set_local_scale({2, 2, 1});
  sv->set_vertical_normalized_position(0.5f);
  const float before = sv->content()->canvas_rect().y;
  engine.input().wheel(-1);
  frame();
  EXPECT_NEAR(sv->content()->canvas_rect().y - before, 200, 1e-2f);
}

TEST_F(DesktopList, ADragThenAFlingGlideOn) {
  Vec2 p{270, 300};
  press(p);
  for (int i = 0; i < 6; ++i) move(p = p + Vec2{0, 20});
  release(p);
  const float let_go = position();
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_LT(position(), let_go - 0.02f) << "a list glides on by default";
  // Held still before the release: no glide.
  press(p);
  for (int i = 0; i < 4; ++i) move(p = p + Vec2{0, 20});
  for (int i = 0; i < 40; ++i) move(p);
  release(p);
  const float held = position();
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_NEAR(position(), held, 1e-3f);
}

TEST_F(DesktopList, ThePressThatStopsAGlideStaysPut) {
  Vec2 p{270, 300};
  press(p);
  for (int i = 0; i < 6; ++i) move(p = p + Vec2{0, 30});
  release(p);
  frame();
  ASSERT_NE(sv->velocity().y, 0);
  press({270, 480});
  const float at = position();
  frame();
  frame();
  EXPECT_EQ(sv->velocity(), (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(position(), at);
  release({270, 480});
}

TEST_F(DesktopList, TheThumbShowsTheShareInSightAndDragsTheList) {
  frame();
  EXPECT_NEAR(thumb->anchor_min().y, 2 / 3.0f, 1e-4f) << "a third in sight, at the top";
  EXPECT_NEAR(thumb->anchor_max().y, 1, 1e-4f);
  // Held in its middle and dragged down by a third of the bar: the thumb follows the pointer,
  // and the list goes half way (the thumb has two thirds of the bar to travel).
  press(onBar(5 / 6.0f));
  move(onBar(0.6f));
  EXPECT_NEAR(thumb->anchor_min().y, 2 / 3.0f - (5 / 6.0f - 0.6f), 1e-3f);
  move(onBar(0.5f));
  release(onBar(0.5f));
  EXPECT_NEAR(position(), 0.5f, 1e-4f);
  EXPECT_NEAR(thumb->anchor_min().y, 1 / 3.0f, 1e-4f);
  // A press above the thumb pages up, one below it pages down.
  tap(onBar(0.9f));
  EXPECT_NEAR(position(), 0.5f + 920 / 2000.0f, 1e-4f);
  tap(onBar(0.05f));
  EXPECT_NEAR(position(), 0.5f, 1e-4f);
  // A hidden list: no thumb.
  sv->object().set_active(false);
  frame();
  EXPECT_FALSE(thumb->object().active_self());
  sv->object().set_active(true);
  frame();
  EXPECT_TRUE(thumb->object().active_self());
  // Content that fits: no thumb, and the bar does nothing.
  sv->content()->set_offsets({0, -600}, {0, 0});
  frame();
  EXPECT_FALSE(thumb->object().active_self());
  tap(onBar(0.1f));
  EXPECT_FLOAT_EQ(position(), 1);
}

}  // namespace
}  // namespace engine
