// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/draw_list.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "tests/unit/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// Builds small UI trees and checks the flat list that draw_list() makes of them: which objects
// appear, in what order, and with what rectangle, clip and color. The list is a snapshot, so the
// tests call draw_list() again after a press, a move or a change of state. Objects are placed in
// reference units, while presses and the resulting rectangles are in window pixels.
class DrawListTest : public test::UiFixture {
 protected:
  // This window gives a canvas scale of 0.5, so a box at {100, 100, 800, 800} is drawn at {50, 50,
  // 400, 400}.
  DrawListTest() : UiFixture({540, 960}) {}
};

TEST_F(DrawListTest, TreeOrderWithGroupsMasksAndTints) {
  Object& panel = box(*canvas_object, "panel", {100, 100, 800, 800});
  panel.add<Image>(std::nullopt, Color{1, 0, 0, 0.8f});
  // A group fades its own object too: the panel's image gets 0.8 * 0.5 = 0.4.
  panel.add<CanvasGroup>().alpha = 0.5f;
  panel.add<RectMask>();
  Object& inner = box(panel, "inner", {0, 0, 400, 400});
  inner.add<CanvasGroup>().alpha = 0.5f;
  inner.add<Text>("hi", 30);
  Button& b = button(panel, "button", {600, 600, 400, 400});  // sticks out of the panel
  // Neither this transparent image nor the inactive object below may produce an item, which leaves
  // three.
  box(*canvas_object, "hidden", {0, 0, 10, 10}).add<Image>().color.a = 0;
  box(*canvas_object, "off", {0, 0, 10, 10}).set_active(false);
  canvas_object->find("off")->add<Image>();

  auto items = draw_list(engine.scene());
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].object->name(), "panel");
  EXPECT_EQ(items[0].kind, DrawItem::Kind::Image);
  EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);
  EXPECT_EQ(items[0].rect, (Rect{50, 50, 400, 400}));
  EXPECT_FLOAT_EQ(items[0].scale, 0.5f);

  EXPECT_EQ(items[1].kind, DrawItem::Kind::Text);
  EXPECT_EQ(items[1].as<Text>().text, "hi");
  EXPECT_FLOAT_EQ(items[1].color.a, 0.25f) << "nested groups multiply";

  EXPECT_EQ(items[2].object, &b.object());
  ASSERT_TRUE(items[2].clip.has_value());
  EXPECT_EQ(*items[2].clip, (Rect{50, 50, 400, 400}));
  EXPECT_EQ(items[2].color, (Color{1, 1, 1, 0.5f}));

  // The button spans 350 to 550 pixels and the panel's mask cuts it at 450, so 400 lies on the
  // part that still shows.
  press({400, 400});  // on the button, inside the panel
  items = draw_list(engine.scene());
  EXPECT_FLOAT_EQ(items[2].color.r, 0.78f) << "a pressed button is dimmed";
  release({400, 400});
  b.interactable = false;
  items = draw_list(engine.scene());
  // The fade multiplies with the panel's group: 0.5 * 0.5.
  EXPECT_FLOAT_EQ(items[2].color.a, 0.25f) << "a disabled button is faded";
}

TEST_F(DrawListTest, AHeldButtonDarkensWhatItHoldsButAScrollViewDoesNot) {
  Button& b = button(*canvas_object, "button", {0, 0, 400, 400});
  box(b.object(), "icon", {100, 100, 200, 200}).add<Image>();
  Object& list = box(*canvas_object, "list", {500, 0, 400, 400});
  list.add<ScrollView>();
  box(list, "row", {0, 0, 400, 400}).add<Image>();
  const auto red = [&](const char* name) {
    for (const DrawItem& item : draw_list(engine.scene()))
      if (item.object->name() == name) return item.color.r;
    // No color has this value, so an object missing from the list fails the comparison.
    return -1.0f;
  };
  press({100, 100});  // on the button's icon
  EXPECT_FLOAT_EQ(red("button"), 0.78f);
  EXPECT_FLOAT_EQ(red("icon"), 0.78f) << "the icon darkens with its button";
  release({100, 100});
  EXPECT_FLOAT_EQ(red("icon"), 1.0f);
  press({400, 100});  // on the scroll view's row
  EXPECT_FLOAT_EQ(red("row"), 1.0f) << "a press on a list does not darken its rows";
  release({400, 100});
}

TEST_F(DrawListTest, CanvasesDrawBySortOrder) {
  Object& top = engine.scene().create("top");
  top.add<Canvas>().sort_order = 5;
  box(top, "toast", {0, 0, 100, 100}).add<Image>();
  box(*canvas_object, "page", {0, 0, 100, 100}).add<Image>();
  const auto items = draw_list(engine.scene());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].object->name(), "page");
  EXPECT_EQ(items[1].object->name(), "toast");
  // No frame has run since the canvas was added, yet 100 units already come out as 50 pixels.
  EXPECT_EQ(items[1].rect, (Rect{0, 0, 50, 50})) << "a new canvas takes the window size at once";
}

TEST_F(DrawListTest, WhatLiesWhollyOutsideItsClipIsLeftOutUntilItComesBack) {
  // A clip 200 x 100 pixels at (50, 50); the items' places are reference units (half pixels).
  Object& strip = box(*canvas_object, "strip", {100, 100, 400, 200});
  strip.add<RectMask>();
  // Places are relative to the strip, which is 400 x 200 units. Straddling spans 350 to 450 and
  // crosses the right edge, so it stays; beyond starts at 500 and goes.
  struct Case {
    const char* name;
    Rect place;
    // Widens the test by half the rectangle's size. The near caption at 420 reaches back 50 units
    // to 370, inside the edge at 400; the far one at 600 reaches just 550.
    bool text;
    bool drawn;
  } const cases[] = {
      {"inside", {0, 0, 100, 100}, false, true},
      {"straddling", {350, 0, 100, 100}, false, true},
      {"beyond", {500, 0, 100, 100}, false, false},
      {"below", {0, -300, 100, 100}, false, false},
      // A text may run past its rectangle by half its size: near enough to show in the clip.
      {"near caption", {420, 0, 100, 100}, true, true},
      {"far caption", {600, 0, 100, 100}, true, false},
  };
  for (const Case& c : cases) {
    Object& o = box(strip, c.name, c.place);
    if (c.text)
      o.add<Text>("12", 30);
    else
      o.add<Image>();
  }
  // Builds a new list at each call, so it sees the current positions.
  const auto drawn = [&](const std::string& name) {
    for (const DrawItem& item : draw_list(engine.scene()))
      if (item.object->name() == name) return true;
    return false;
  };
  for (const Case& c : cases) EXPECT_EQ(drawn(c.name), c.drawn) << c.name;
  // Moved into the clip, it is drawn again.
  Object& beyond = *strip.find("beyond");
  // Both objects are children of the strip and equal in size, so the local position can be taken
  // over as it is.
  beyond.set_local_position(strip.find("inside")->local_position());
  EXPECT_TRUE(drawn("beyond"));
}

}  // namespace
}  // namespace engine
