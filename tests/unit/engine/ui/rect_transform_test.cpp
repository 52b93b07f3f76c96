// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/layout_responder.h"
#include "tests/unit/engine/ui/ui_fixture.h"
#include "tests/unit/test_names.h"

namespace engine {
namespace {

// Checks how UI elements get their rectangles from anchors, offsets, pivot, scale and parents, and
// that these stay right when something above them changes. Most tests build a small tree on the
// fixture's canvas, read a rectangle in canvas units or window pixels, change something and read
// again. The early read matters: an element keeps its layout between reads, so only a change made
// after a read shows whether the kept one is dropped. Where the window's size changes, a frame
// runs before the next read. The two helpers compare with a tolerance of 0.001; tests that need
// the very same floats compare directly.
void expect_rect(Rect got, Rect want, const char* what = "") {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.w, want.w, 1e-3) << what;
  EXPECT_NEAR(got.h, want.h, 1e-3) << what;
}

void expect_vec(Vec2 got, Vec2 want, const char* what = "") {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

using RectLayout = test::UiFixture;

// Each edge is the parent's size times the anchor, plus the offset. On the 1080 x 1920 canvas the
// top bar starts at 1920 - 200 = 1720, and the lower-right corner at 1080 - 150 = 930.
TEST_F(RectLayout, AnchorsOffsetsAndPivotPlaceTheRectangle) {
  struct Case {
    const char* name;
    Vec2 amin, amax, omin, omax, pivot;
    Rect want;  // canvas units
  };
  const Case cases[] = {
      {"fixed, centred",
       {.5f, .5f},
       {.5f, .5f},
       {-100, -50},
       {100, 50},
       {.5f, .5f},
       {440, 910, 200, 100}},
      {"pivot does not move it",
       {.5f, .5f},
       {.5f, .5f},
       {-100, -50},
       {100, 50},
       {0, 1},
       {440, 910, 200, 100}},
      {"stretched, inset", {0, 0}, {1, 1}, {25, 25}, {-25, -25}, {.5f, .5f}, {25, 25, 1030, 1870}},
      {"top bar", {0, 1}, {1, 1}, {0, -200}, {0, 0}, {.5f, 1}, {0, 1720, 1080, 200}},
      {"lower-right corner", {1, 0}, {1, 0}, {-150, 20}, {-50, 120}, {1, 0}, {930, 20, 100, 100}},
      {"left half", {0, 0}, {.5f, 1}, {0, 0}, {0, 0}, {.5f, .5f}, {0, 0, 540, 1920}},
  };
  for (const Case& c : cases) {
    Object& o = canvas_object->create_child(c.name);
    // The pivot is only the point the object sits at; the first two cases differ in nothing else
    // and want the same rectangle.
    auto& rt = o.add<RectTransform>(c.amin, c.amax, c.omin, c.omax, c.pivot);
    expect_rect(rt.canvas_rect(), c.want, c.name);
    expect_vec(rt.offset_min(), c.omin, c.name);
    expect_vec(rt.offset_max(), c.omax, c.name);
    // The object sits at the pivot, in window pixels.
    expect_vec(o.position().xy(),
               {c.want.x + c.pivot.x * c.want.w, c.want.y + c.pivot.y * c.want.h}, c.name);
  }
}

// A fixed element made in one step is the one made at no size, then sized and placed: the
// same place, offsets and rectangle, and the same when its parent or its own layout changes.
TEST_F(RectLayout, AFixedElementIsTheOneSizedAndPlacedAfterwards) {
  struct Case {
    const char* name;
    Vec2 anchor, position, size, pivot;
  };
  // Fractions and a pivot outside the element are there to bring out rounding differences between
  // the two ways of making it.
  const Case cases[] = {
      {"centred", {.5f, .5f}, {0, 0}, {120, 120}, {.5f, .5f}},
      {"left middle, off its anchor", {0, .5f}, {37.5f, -12.25f}, {120, 80}, {.5f, .5f}},
      {"top right, pivot in a corner", {1, 1}, {-40, -30}, {90.3f, 10.7f}, {1, 1}},
      {"bottom, pivot outside", {.25f, 0}, {3, 7}, {50, 60}, {1.5f, -0.5f}},
  };
  for (const Case& c : cases) {
    Object& panel = box(*canvas_object, c.name, {100, 200, 400, 600});
    Object& stepped = panel.create_child("stepped");
    // Starts as a point, since both anchors are equal and the offsets zero. The size then spreads
    // it about its pivot, and the position moves that pivot away from the anchor.
    auto& a = stepped.add<RectTransform>(c.anchor, c.anchor, Vec2{0, 0}, Vec2{0, 0}, c.pivot);
    a.set_size(c.size);
    a.set_anchored_position(c.position);
    Object& made = panel.create_child("made");
    auto& b = RectTransform::fixed(made, c.anchor, c.position, c.size, c.pivot);
    // A child in each shows that the layout handed down is the same too.
    RectTransform::stretch(stepped.create_child("inner"), 5);
    RectTransform::stretch(made.create_child("inner"), 5);

    // Compares exactly, without a tolerance, so both ways must arrive at the same floats.
    auto expect_same = [&](const char* when) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << when);
      EXPECT_EQ(b.offset_min(), a.offset_min());
      EXPECT_EQ(b.offset_max(), a.offset_max());
      EXPECT_EQ(b.anchored_position(), a.anchored_position());
      EXPECT_EQ(b.pivot(), a.pivot());
      EXPECT_TRUE(b.rect() == a.rect());
      EXPECT_TRUE(b.canvas_rect() == a.canvas_rect());
      EXPECT_EQ(made.local_position(), stepped.local_position());
      EXPECT_TRUE(made.child(0)->get<RectTransform>()->canvas_rect() ==
                  stepped.child(0)->get<RectTransform>()->canvas_rect());
    };
    expect_same("made");
    // Ties the pair to the numbers of the case; until here they were compared only with each
    // other.
    expect_vec(b.size(), c.size, c.name);
    // The panel goes from 400 x 600 to 600 x 400 and its lower-left corner moves, so both the
    // anchor's point and the parent's origin change.
    panel.get<RectTransform>()->set_offsets({50, 20}, {650, 420});
    expect_same("after the parent grew");
    // Both are resized about their pivots, which must work the same for the one made in a single
    // step.
    for (RectTransform* rt : {&a, &b}) rt->set_size({30, 40});
    expect_same("after a new size");
  }
}

TEST_F(RectLayout, NestedElementsLayOutInTheirParent) {
  Object& panel = box(*canvas_object, "panel", {100, 200, 400, 600});
  Object& inner = panel.create_child("inner");
  RectTransform::stretch(inner, 25);
  // Anchored to the middle of inner's lower edge: 125 + 350 / 2 - 10 = 290. After the panel grows
  // to 600 x 600 this is 125 + 550 / 2 - 10 = 390.
  Object& dot = element(inner, "dot", {.5f, 0}, {.5f, 0}, {-10, 0}, {10, 20});
  expect_rect(inner.get<RectTransform>()->canvas_rect(), {125, 225, 350, 550});
  expect_rect(dot.get<RectTransform>()->canvas_rect(), {290, 225, 20, 20});

  // Growing the panel carries the children along, each keeping its anchored place.
  panel.get<RectTransform>()->set_offsets({100, 200}, {700, 800});
  expect_rect(inner.get<RectTransform>()->canvas_rect(), {125, 225, 550, 550});
  expect_rect(dot.get<RectTransform>()->canvas_rect(), {390, 225, 20, 20});
}

// With its pivot at the lower left, corner keeps that point and grows to 400 x 200. The other box
// shrinks about its middle at 200, 450 to 150 to 250 across and 425 to 475 up, and its stretched
// child follows.
TEST_F(RectLayout, ObjectScaleScalesAboutThePivotAndDownTheTree) {
  Object& corner = box(*canvas_object, "corner", {100, 100, 200, 100});
  corner.get<RectTransform>()->set_pivot({0, 0});
  Object& centre = box(*canvas_object, "centre", {100, 400, 200, 100});
  Object& child = element(centre, "child", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  corner.set_local_scale({2, 2, 1});
  centre.set_local_scale({0.5f, 0.5f, 1});
  expect_rect(corner.get<RectTransform>()->canvas_rect(), {100, 100, 400, 200});
  expect_rect(centre.get<RectTransform>()->canvas_rect(), {150, 425, 100, 50});
  expect_rect(child.get<RectTransform>()->canvas_rect(), {150, 425, 100, 50});
  // Offsets describe the layout, not the scaled look.
  expect_vec(corner.get<RectTransform>()->offset_max(), {300, 200});
}

TEST_F(RectLayout, MovingTheObjectMovesTheElementAndItsOffsets) {
  // At half the reference size one canvas unit is half a pixel, so units and pixels cannot be
  // taken for each other.
  engine.ui().set_window_size({540, 960});
  frame();
  Object& o = box(*canvas_object, "o", {100, 200, 50, 50});
  auto& rt = *o.get<RectTransform>();
  o.set_position(o.position() + Vec3{30, -10, 0});  // pixels, as a move tween does
  // The 30 and -10 pixels are 60 and -20 units, which turns the offset 100, 200 into 160, 180.
  expect_vec(rt.offset_min(), {160, 180});
  expect_rect(rt.window_rect(), {80, 90, 25, 25});
}

// Keeping local values carries the box along to 500 + 10 = 510 in its new parent. Keeping the
// world leaves it at 10, 10, so its offset becomes 10 - 500 = -490.
TEST_F(RectLayout, ReparentingKeepsLocalValuesOrTheWorldRectangle) {
  Object& a = box(*canvas_object, "a", {0, 0, 400, 400});
  Object& b = box(*canvas_object, "b", {500, 500, 400, 400});
  Object& keep_local = box(a, "keep_local", {10, 10, 50, 50});
  Object& keep_world = box(a, "keep_world", {10, 10, 50, 50});
  keep_local.set_parent(b, Keep::Local);
  keep_world.set_parent(b, Keep::World);
  expect_rect(keep_local.get<RectTransform>()->canvas_rect(), {510, 510, 50, 50});
  expect_rect(keep_world.get<RectTransform>()->canvas_rect(), {10, 10, 50, 50});
  expect_vec(keep_world.get<RectTransform>()->offset_min(), {-490, -490});
}

TEST_F(RectLayout, SetPivotKeepsTheRectangleAndSetSizeKeepsThePivot) {
  Object& o = box(*canvas_object, "o", {100, 100, 200, 100});
  auto& rt = *o.get<RectTransform>();
  // The object moves to the upper-right corner at 300, 200, while the offsets from it change so
  // that the rectangle stays.
  rt.set_pivot({1, 1});
  expect_rect(rt.canvas_rect(), {100, 100, 200, 100});
  expect_vec(o.position().xy(), {300, 200});
  // The corner at 300, 200 is now the fixed point, so the box shrinks towards it: 300 - 50 = 250
  // and 200 - 40 = 160.
  rt.set_size({50, 40});
  expect_rect(rt.canvas_rect(), {250, 160, 50, 40});
  // Places the pivot, not the lower-left corner, so the box reaches from 450 to 500 across.
  rt.set_anchored_position({500, 500});
  expect_rect(rt.canvas_rect(), {450, 460, 50, 40});
}

// Each element keeps its parent's rectangle between reads; these are the changes that must
// still reach it, however far up they happen.
TEST_F(RectLayout, KeptLayoutFollowsChangesAboveIt) {
  Object& outer = box(*canvas_object, "outer", {0, 0, 400, 400});
  Object& middle = outer.create_child("middle");
  RectTransform::stretch(middle, 50);
  Object& leaf = element(middle, "leaf", {0, 0}, {1, 0}, {0, 0}, {0, 10});
  auto& rt = *leaf.get<RectTransform>();
  // This read makes the leaf keep a layout; without it the changes below would have nothing stale
  // to drop.
  expect_rect(rt.canvas_rect(), {50, 50, 300, 10}, "first read");

  // Growing about the middle takes outer from 0 to 400 to -100 to 500, and the inset of 50 leaves
  // the leaf from -50 to 450.
  outer.get<RectTransform>()->set_size({600, 400});  // two levels up, pivot kept
  expect_rect(rt.canvas_rect(), {-50, 50, 500, 10}, "grandparent resized");

  Object& other = box(*canvas_object, "other", {500, 500, 200, 200});
  // The leaf itself is not touched. Its parent now fills 550 to 650 of the new box, so the strip
  // becomes 100 wide.
  middle.set_parent(other, Keep::Local);
  expect_rect(rt.canvas_rect(), {550, 550, 100, 10}, "parent re-parented");

  engine.ui().set_window_size({1080, 1080});  // the canvas grows to 1920 x 1920 units
  frame();
  Object& full = element(*canvas_object, "full", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Object& strip = element(full, "strip", {0, 1}, {1, 1}, {0, -100}, {0, 0});
  expect_rect(strip.get<RectTransform>()->canvas_rect(), {0, 1820, 1920, 100}, "window resized");

  // A plain object gains its element only after its child was first read.
  Object& plain = canvas_object->create_child("plain");
  Object& inside = element(plain, "inside", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // Under a parent without a rectangle a stretched element has no size. The read matters, as it
  // makes the element keep this result before the parent gains a rectangle.
  EXPECT_EQ(inside.get<RectTransform>()->size(), (Vec2{0, 0}));
  plain.add<RectTransform>(Vec2{0, 0}, Vec2{0, 0}, Vec2{10, 20}, Vec2{110, 70});
  expect_vec(inside.get<RectTransform>()->size(), {100, 50}, "parent gained a RectTransform");
  // Asked once while there is none, so that a kept "no control" would show up after the button is
  // added.
  EXPECT_EQ(inside.get<RectTransform>()->control(), nullptr);
  Button& b = inside.add<Button>();
  EXPECT_EQ(inside.get<RectTransform>()->control(), &b) << "a control added later is found";
}

// A window in pixels and the canvas expected for it. The canvas size is the window divided by the
// scale, so the reference layout fits and the longer side gets what is left over.
struct WindowCase {
  Vec2 window;
  float scale;
  Vec2 canvas_size;
  bool landscape_layouts = false;
  friend void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.window.x << "x" << c.window.y;
  }
};

class CanvasScaling : public test::UiFixture, public ::testing::WithParamInterface<WindowCase> {
 protected:
  // The window goes to the base fixture, so the canvas is made for it. The flag is set afterwards
  // and the test runs no frame of its own, so the canvas must follow it at once.
  CanvasScaling() : UiFixture(GetParam().window) {
    canvas->set_landscape_layouts(GetParam().landscape_layouts);
  }
};

TEST_P(CanvasScaling, ReferenceLayoutFitsTheWindow) {
  const WindowCase& c = GetParam();
  // The bound is strict: at a width of 1000, a height of 1199 still counts as landscape and 1200
  // does not. Without landscape layouts even a wide window keeps the portrait reference.
  EXPECT_EQ(canvas->landscape(), c.landscape_layouts && c.window.y < 1.2f * c.window.x);
  // The scale is the smaller of window over reference in the two directions. For 1080 x 1080 that
  // is the smaller of 1 and 1080 / 1920 = 0.5625, which makes the canvas 1920 x 1920.
  EXPECT_FLOAT_EQ(canvas->scale(), c.scale);
  expect_vec(canvas->size(), c.canvas_size);
  Object& full = element(*canvas_object, "full", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Object& corner = element(*canvas_object, "corner", {1, 1}, {1, 1}, {-100, -100}, {0, 0});
  Object& fixed = box(*canvas_object, "fixed", {100, 200, 300, 400});
  expect_rect(full.get<RectTransform>()->window_rect(), {0, 0, c.window.x, c.window.y}, "full");
  const float s = c.scale;
  // Offsets from the upper-right corner are scaled like sizes, so the element stays in the corner
  // of every window.
  expect_rect(corner.get<RectTransform>()->window_rect(),
              {c.window.x - 100 * s, c.window.y - 100 * s, 100 * s, 100 * s}, "corner");
  expect_rect(fixed.get<RectTransform>()->window_rect(), {100 * s, 200 * s, 300 * s, 400 * s},
              "fixed");
  // Reading in canvas units must undo the scale, whatever the window is.
  expect_rect(fixed.get<RectTransform>()->canvas_rect(), {100, 200, 300, 400}, "canvas units");
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasScaling,
    ::testing::Values(WindowCase{{1080, 1920}, 1, {1080, 1920}},
                      WindowCase{{540, 960}, 0.5f, {1080, 1920}},
                      WindowCase{{1080, 1080}, 0.5625f, {1920, 1920}},
                      WindowCase{{540, 1920}, 0.5f, {1080, 3840}},
                      WindowCase{{960, 540}, 0.28125f, {960 / 0.28125f, 1920}},
                      // a screen with landscape layouts: a landscape
                      // reference in landscape and square windows
                      WindowCase{{960, 540}, 0.5f, {1920, 1080}, true},
                      WindowCase{{2560, 1440}, 4.0f / 3, {1920, 1080}, true},
                      WindowCase{{1000, 1199}, 1000.0f / 1920, {1920, 2302.08f}, true},
                      // the first portrait height: 1.2 x the width
                      WindowCase{{1000, 1200}, 0.625f, {1600, 1920}, true}),
    [](const auto& info) {
      // The size alone is not a unique name, since 960 x 540 appears with and without landscape
      // layouts; the index goes into the naming as well.
      const Vec2 w = info.param.window;
      return ::test::case_name(info.index,
                               std::to_string(int(w.x)) + "x" + std::to_string(int(w.y)));
    });

// The callback runs when the canvas's size or form differs from what it was last called with, and
// the first frame counts as such a change. Four window sizes in a row, the first included,
// therefore give three calls.
TEST_F(RectLayout, ResponderLaysOutForEveryNewSizeAndForm) {
  canvas->set_landscape_layouts(true);
  Object& panel = element(*canvas_object, "panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Object& hidden = element(panel, "hidden", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // Switched off before its responder is added, so all its calls come while it is hidden.
  hidden.set_active(false);
  std::vector<std::pair<Vec2, bool>> seen, seen_hidden;
  panel.add<LayoutResponder>().set(
      [&](const Canvas& c) { seen.emplace_back(c.size(), c.landscape()); });
  hidden.add<LayoutResponder>().set(
      [&](const Canvas& c) { seen_hidden.emplace_back(c.size(), c.landscape()); });
  frame();
  // The scale halves along with the window, and the canvas stays at 1080 x 1920 units.
  engine.ui().set_window_size({540, 960});  // the same canvas size: nothing to lay out
  frame();
  engine.ui().set_window_size({960, 540});
  frame();
  // A second frame at the same size must not call again.
  frame();
  engine.ui().set_window_size({1080, 1920});
  frame();
  const std::vector<std::pair<Vec2, bool>> want{
      {{1080, 1920}, false}, {{1920, 1080}, true}, {{1080, 1920}, false}};
  // The whole list is compared, so a missing, repeated or misordered call fails.
  EXPECT_EQ(seen, want);
  EXPECT_EQ(seen_hidden, want) << "a hidden panel shows laid out for the window it shows in";
}

TEST_F(RectLayout, AWindowResizeKeepsElementsOnTheirAnchors) {
  Object& corner = element(*canvas_object, "corner", {1, 1}, {1, 1}, {-100, -100}, {0, 0});
  // Lays the element out for the first window, so that the resize has an earlier layout to
  // replace.
  frame();
  engine.ui().set_window_size({1080, 1080});
  frame();
  // The scale becomes 1080 / 1920 = 0.5625, so the 100 units in the corner take 56.25 pixels.
  expect_rect(corner.get<RectTransform>()->window_rect(),
              {1080 - 56.25f, 1080 - 56.25f, 56.25f, 56.25f});
}

// Reading an element keeps its layout, and those above it, until something moves. Every kind
// of change above a deep element, made after the element was read, must give what laying the
// whole tree out again gives.
struct ChangeAbove {
  const char* name;
  // A plain function pointer, so the lambdas in the table can capture nothing and get the tree's
  // objects and the engine handed in.
  void (*apply)(Object& top, Object& middle, Object& spare, Engine& engine);
  friend void PrintTo(const ChangeAbove& c, std::ostream* os) { *os << c.name; }
};

// Every entry has to move or resize the tip, not just alter a value above it; the test fails a
// change that leaves the tip where it was.
const ChangeAbove kChangesAbove[] = {
    {"top resized",
     [](Object& t, Object&, Object&, Engine&) {
       t.get<RectTransform>()->set_size({700, 300});
     }},
    {"top moved by its layout",
     [](Object& t, Object&, Object&, Engine&) {
       t.get<RectTransform>()->set_anchored_position({333, 444});
     }},
    {"top moved from outside",
     [](Object& t, Object&, Object&, Engine&) {
       // Moves the object itself, past the setters of its RectTransform, as a tween would.
       t.set_local_position(t.local_position() + Vec3{40, -30, 0});
     }},
    {"middle moved in the world",
     [](Object&, Object& m, Object&, Engine&) {
       m.set_position(m.position() + Vec3{-25, 60, 0});
     }},
    {"top scaled",
     [](Object& t, Object&, Object&, Engine&) {
       t.set_local_scale({2, 0.5f, 1});
     }},
    {"top resized about a new pivot",
     [](Object& t, Object&, Object&, Engine&) {
       // Setting the pivot alone keeps the rectangle, so a new size follows. The upper-left corner
       // stays put, and the lower edge, which carries the tip, rises by 100.
       t.get<RectTransform>()->set_pivot({0, 1});
       t.get<RectTransform>()->set_size({600, 300});
     }},
    {"middle's offsets",
     [](Object&, Object& m, Object&, Engine&) {
       // The inset of 30 becomes 5 on the left and 10 below, which takes the tip 25 to the left
       // and 20 down.
       m.get<RectTransform>()->set_offsets({5, 10}, {-15, -20});
     }},
    {"middle's anchors",
     [](Object&, Object& m, Object&, Engine&) {
       m.get<RectTransform>()->set_anchors({0.25f, 0}, {1, 0.5f});
     }},
    {"middle re-parented",
     [](Object&, Object& m, Object& spare, Engine&) { m.set_parent(spare, Keep::Local); }},
    {"canvas wider, same scale",
     [](Object&, Object&, Object&, Engine& e) {
       // The height still limits the scale to 1, so only the canvas's width changes. The top is
       // anchored to its middle, which goes from 540 to 700.
       e.ui().set_window_size({1400, 1920});
     }},
};

class RectLayoutChange : public test::UiFixture, public ::testing::WithParamInterface<ChangeAbove> {
 protected:
  // canvas / top (a box anchored to the canvas's top) / middle (stretched, inset) / leaf (a
  // strip along the bottom of middle) / tip (a box in the leaf); and a spare box elsewhere.
  struct Tree {
    // Pointers into the scene's tree, valid while those objects live; nothing is owned here.
    Object *top, *middle, *spare;
    RectTransform* tip;
  };
  Tree build(const std::string& prefix) {
    // Each a chain of one-child objects: laid out as they are attached, from the top down.
    Object& top =
        element(*canvas_object, prefix + "top", {0.5f, 1}, {0.5f, 1}, {-250, -600}, {250, -200});
    Object& middle = top.create_child(prefix + "middle");
    RectTransform::stretch(middle, 30);
    Object& leaf = element(middle, prefix + "leaf", {0, 0}, {1, 0}, {0, 0}, {0, 80});
    // Traced down: top covers 290 to 790 across and 1320 to 1720 up, the inset of 30 puts middle's
    // corner at 320, 1350, the leaf starts there too, and the tip lands at 330, 1360.
    Object& tip = box(leaf, prefix + "tip", {10, 10, 20, 20});
    Object& spare = box(*canvas_object, prefix + "spare", {600, 100, 300, 300});
    return {&top, &middle, &spare, tip.get<RectTransform>()};
  }
};

TEST_P(RectLayoutChange, AKeptLayoutFollowsAsAWholeNewLayoutDoes) {
  const Tree tree = build("");
  // Does two jobs: it makes the tip and what lies above it keep a layout, and it records the place
  // that the change must move it from.
  const Rect before = tree.tip->window_rect();
  frame();
  GetParam().apply(*tree.top, *tree.middle, *tree.spare, engine);
  frame();
  // Has to be read before everything is marked as changed below, or it would be a new layout as
  // well and the comparison would prove nothing.
  const Rect kept = tree.tip->window_rect();

  note_transform_change();  // as if everything had moved: every element is laid out again
  expect_rect(kept, tree.tip->window_rect(), GetParam().name);
  // Guards the check above, which a change without effect on the tip would pass even if kept
  // layouts were never dropped.
  EXPECT_FALSE(kept == before) << GetParam().name << ": the change moved nothing to check";
}

INSTANTIATE_TEST_SUITE_P(RectLayout, RectLayoutChange, ::testing::ValuesIn(kChangesAbove),
                         [](const auto& info) {
                           return ::test::case_name(info.index, info.param.name);
                         });

}  // namespace
}  // namespace engine
