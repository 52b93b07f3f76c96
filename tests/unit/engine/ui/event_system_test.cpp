// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/unit/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// Stands for the board: notes in its own update whether the UI holds a selection.
class SelectionProbe : public Component {
 public:
  std::vector<bool> seen;

 protected:
  void update() override { seen.push_back(engine().ui().has_selection()); }
};

class EventSystemTest : public test::UiFixture {
 protected:
  EventSystemTest() {
    a = &button(*canvas_object, "a", {100, 100, 200, 100}, &clicks_a);
    b = &button(*canvas_object, "b", {400, 100, 200, 100}, &clicks_b);
    probe = &engine.scene().create("board").add<SelectionProbe>();
  }

  static constexpr Vec2 kOnA{200, 150}, kOnB{500, 150}, kOutside{800, 1500};
  Button* a = nullptr;
  Button* b = nullptr;
  SelectionProbe* probe = nullptr;
  int clicks_a = 0, clicks_b = 0;
};

TEST_F(EventSystemTest, PressedControlStaysSelectedUntilAPressOutsideEveryControl) {
  press(kOnA);
  EXPECT_EQ(engine.ui().selected(), a);
  EXPECT_TRUE(probe->seen.back()) << "selected within the frame of the press";
  release(kOnA);
  frame();
  EXPECT_EQ(engine.ui().selected(), a) << "a release does not end the selection";

  tap(kOnB);
  EXPECT_EQ(engine.ui().selected(), b);

  press(kOutside);
  EXPECT_FALSE(probe->seen.back()) << "cleared before components update in the same frame";
  EXPECT_EQ(engine.ui().selected(), nullptr);
  release(kOutside);
  EXPECT_EQ(clicks_a + clicks_b, 2);
}

TEST_F(EventSystemTest, PressOnAnImageThatIsNoControlClearsTheSelection) {
  box(*canvas_object, "picture", {100, 500, 300, 300}).add<Image>();
  tap(kOnA);
  ASSERT_TRUE(engine.ui().has_selection());
  press({200, 600});
  EXPECT_FALSE(probe->seen.back());
}

TEST_F(EventSystemTest, ReleaseClicksOnlyOverTheControlThePressWentDownOn) {
  struct Case {
    const char* name;
    std::vector<Vec2> path;  // press at the first point, move through the rest, release at the last
    int want_a, want_b;
  };
  const Case cases[] = {
      {"tap", {kOnA}, 1, 0},
      {"released outside", {kOnA, kOutside}, 0, 0},
      {"released on another button", {kOnA, kOnB}, 0, 0},
      {"pressed outside, released on the button", {kOutside, kOnA}, 0, 0},
      {"left and came back", {kOnA, kOutside, kOnA}, 1, 0},
  };
  for (const Case& c : cases) {
    clicks_a = clicks_b = 0;
    press(c.path.front());
    for (std::size_t i = 1; i < c.path.size(); ++i) move(c.path[i]);
    release(c.path.back());
    EXPECT_EQ(clicks_a, c.want_a) << c.name;
    EXPECT_EQ(clicks_b, c.want_b) << c.name;
  }
}

TEST_F(EventSystemTest, PressAndReleaseInOneFrameClicks) {
  engine.input().press(0, kOnA);
  engine.input().release(0, kOnA);
  frame();
  EXPECT_EQ(clicks_a, 1);
}

TEST_F(EventSystemTest, TopmostTargetTakesThePress) {
  // Drawn later means on top: c covers the right half of a.
  int clicks_c = 0;
  button(*canvas_object, "c", {200, 100, 100, 100}, &clicks_c);
  tap({150, 150});
  tap({250, 150});
  EXPECT_EQ(clicks_a, 1);
  EXPECT_EQ(clicks_c, 1);

  // An image above blocks, a label above does not.
  box(*canvas_object, "cover", {400, 100, 100, 100}).add<Image>();
  box(*canvas_object, "label", {500, 100, 100, 100}).add<Text>("b");
  tap({450, 150});
  tap({550, 150});
  EXPECT_EQ(clicks_b, 1);
  EXPECT_EQ(engine.ui().hit_test(engine.scene(), {450, 150})->name(), "cover");
}

// What lies behind the UI learns which presses and wheel turns the UI took, controls or not.
class UiTakesProbe : public Component {
 public:
  std::vector<std::pair<bool, bool>> seen;  // press_on_ui, wheel_on_ui, each frame

 protected:
  void update() override {
    seen.emplace_back(engine().ui().press_on_ui(), engine().ui().wheel_on_ui());
  }
};

TEST_F(EventSystemTest, PressesAndWheelTurnsOnTheUiAreMarkedForWhatLiesBehind) {
  box(*canvas_object, "card", {100, 500, 300, 300}).add<Image>();  // no control
  box(*canvas_object, "label", {500, 500, 300, 300}).add<Text>("lets presses through");
  auto& probe = engine.scene().create("behind").add<UiTakesProbe>();
  const struct {
    const char* what;
    Vec2 at;
    bool ui;
  } cases[] = {{"a button", kOnA, true},
               {"an image", {200, 600}, true},
               {"a label", {600, 600}, false},
               {"nothing", kOutside, false}};
  for (const auto& c : cases) {
    probe.seen.clear();
    press(c.at);
    move(c.at + Vec2{0, 400});  // wherever the pointer goes meanwhile
    release(c.at + Vec2{0, 400});
    frame();
    const std::vector<std::pair<bool, bool>> want(4, {c.ui, false});
    EXPECT_EQ(probe.seen, want) << c.what << ": from the press through its release and after";

    probe.seen.clear();
    engine.input().move(c.at);
    engine.input().wheel(1);
    frame();
    frame();
    EXPECT_EQ(probe.seen[0].second, c.ui) << c.what;
    EXPECT_FALSE(probe.seen[1].second) << c.what << ": only in the frame of the turn";
  }
}

TEST_F(EventSystemTest, GroupsAndInteractableTurnControlsOff) {
  a->interactable = false;
  tap(kOnA);
  EXPECT_EQ(clicks_a, 0);
  EXPECT_FALSE(engine.ui().has_selection()) << "a disabled button is no control to select";

  auto& group = b->object().add<CanvasGroup>();
  group.interactable = false;
  tap(kOnB);
  EXPECT_EQ(clicks_b, 0);
  group.interactable = true;
  group.blocks_raycasts = false;
  tap(kOnB);
  EXPECT_EQ(clicks_b, 0);
  EXPECT_EQ(engine.ui().hit_test(engine.scene(), kOnB), nullptr);

  b->object().set_active(false);
  group.blocks_raycasts = true;
  tap(kOnB);
  EXPECT_EQ(clicks_b, 0);
}

// A scroll view whose viewport (masked) is {0, 400, 1080, 1000} with a tall content holding
// a button near the top of the viewport.
class ScrollPress : public test::UiFixture {
 protected:
  ScrollPress() {
    Object& view = box(*canvas_object, "scroll", {0, 400, 1080, 1000});
    view.add<Image>();
    view.add<RectMask>();
    scroll = &view.add<ScrollView>();
    Object& content = element(view, "content", {0, 1}, {1, 1}, {0, -3000}, {0, 0});
    scroll->set_content(*content.get<RectTransform>());
    inside = &button(content, "inside", {100, 2800, 300, 150}, &clicks);
  }
  float content_top() const {
    return scroll->content()->window_rect().y + scroll->content()->window_rect().h;
  }

  ScrollView* scroll = nullptr;
  Button* inside = nullptr;
  int clicks = 0;
  static constexpr Vec2 kOnInside{250, 1300};
};

TEST_F(ScrollPress, SmallMovesStillClick) {
  press(kOnInside);
  move(kOnInside + Vec2{0, 6});
  release(kOnInside + Vec2{0, 6});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(content_top(), 1400);
}

TEST_F(ScrollPress, DragPastTheThresholdScrollsAndDoesNotClick) {
  press(kOnInside);
  move(kOnInside + Vec2{0, 40});
  EXPECT_FALSE(inside->pressed());
  move(kOnInside + Vec2{0, 100});
  EXPECT_FLOAT_EQ(content_top(), 1500) << "content follows the pointer from the press";
  release(kOnInside + Vec2{0, 100});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(engine.ui().selected(), inside) << "the press still selected the button";
}

// A press on a scroll view away from its buttons still lands on a control, so code that
// ignores presses meant for the UI (the board under the palette bar) ignores it too.
TEST_F(ScrollPress, PressOnTheBackgroundSelectsTheScrollView) {
  press({800, 600});
  EXPECT_EQ(engine.ui().selected(), scroll);
  release({800, 600});
}

TEST_F(ScrollPress, TheMaskHidesWhatScrolledOut) {
  scroll->set_vertical_normalized_position(0);  // the button is now far above the viewport
  const Rect r = inside->rect_transform()->window_rect();
  ASSERT_GT(r.y, 1400);
  tap({r.x + 10, r.y + 10});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollPress, WheelScrollsTheViewUnderThePointerOnly) {
  scroll->set_vertical_normalized_position(0.5f);
  const float before = content_top();
  engine.input().move({500, 900});
  engine.input().wheel(-2);  // towards the user: further down the list
  frame();
  EXPECT_FLOAT_EQ(content_top(), before + 160);
  engine.input().move({500, 200});  // below the scroll view
  engine.input().wheel(-2);
  frame();
  EXPECT_FLOAT_EQ(content_top(), before + 160);
}

TEST_F(EventSystemTest, SliderFollowsThePointerFromThePress) {
  Object& o = box(*canvas_object, "slider", {100, 1000, 800, 60});
  o.add<Image>();
  auto& slider = o.add<Slider>();
  std::vector<float> heard;
  slider.on_value_changed.add([&](float v) { heard.push_back(v); });
  press({300, 1030});
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
  move({700, 1030});
  EXPECT_FLOAT_EQ(slider.value(), 0.75f);
  move({700, 1500});  // off the slider vertically: only x counts
  move({1000, 1500});
  release({1000, 1500});
  EXPECT_FLOAT_EQ(slider.value(), 1);
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1}));
}

}  // namespace
}  // namespace engine
