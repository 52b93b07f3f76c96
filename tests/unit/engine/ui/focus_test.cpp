// SPDX-License-Identifier: Apache-2.0
// The keyboard's focus over a small screen: the order it goes in, where it starts, what presses,
// and how dialogs, scroll views, the pointer and a world that claims the arrows change it.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/draw_list.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/unit/engine/ui/ui_fixture.h"
#include "tests/unit/test_names.h"

namespace engine::test {
namespace {

// Back at the top left; a grid of two columns and three rows, made bottom row first so that the
// tree's order is not the reading order; a slider and a switched-off button, which the focus
// skips; Play, the main action, at the bottom right.
class FocusTest : public UiFixture {
 protected:
  // Canvas units here have y growing upwards, so the top left of the screen has the largest y. The
  // reading order that results is Back, G0 to G5, then Play.
  FocusTest() {
    add("Back", {40, 1780, 100, 100});
    // Names follow the place, not the making: row 0 is the top row at y 1400, and G3 is row 1,
    // column 1, covering 600 to 900 across and 1000 to 1300 up.
    for (int row = 2; row >= 0; --row)
      for (int column = 1; column >= 0; --column)
        add("G" + std::to_string(row * 2 + column),
            {100.0f + 500 * float(column), 1400.0f - 400 * float(row), 300, 300});
    // It lies between the grid's last row and Play, so moves between G5 and Play have to pass over
    // it.
    Object& slider = box(*canvas_object, "Slider", {100, 300, 800, 60});
    slider.add<Image>();
    slider.add<Slider>();
    add("Off", {100, 100, 300, 100}).interactable = false;
    add("Play", {600, 100, 300, 100}).main_action = true;
  }

  // With no parent given the button goes straight on the canvas. The handler copies the name,
  // because it runs long after the string passed in is gone.
  Button& add(const std::string& name, Rect r, Object* parent = nullptr) {
    Button& b = button(parent ? *parent : *canvas_object, name, r);
    b.on_click.add([this, name] { ++clicks[name]; });
    return b;
  }
  // The frame after the key lets its effect be seen by the very next expectation, and gives each
  // key of a sequence a frame of its own.
  void key(Key k) {
    engine.input().key(k);
    frame();
  }
  // Having no focus reads as the text "none", so a failed comparison prints a name rather than
  // following a null pointer.
  std::string focused() {
    const Control* c = engine.ui().focused();
    return c ? c->object().name() : "none";
  }
  bool ring() { return engine.ui().focus_ring() != nullptr; }

  // Clicks per control name. Reading with [] adds a zero entry, so checks of the whole map or of
  // empty() must come before such reads.
  std::map<std::string, int> clicks;
};

// One sequence of keys, pressed on a fresh screen that has had no key yet, and the state it must
// end in.
struct WalkCase {
  const char* what;
  std::vector<Key> keys;
  const char* focused;
  const char* clicked;  // the one control clicked, or null for none
  friend void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.what; }
};

class FocusWalk : public FocusTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(FocusWalk, KeysMoveTheFocusInReadingOrderAndPress) {
  const WalkCase c = GetParam();
  for (Key k : c.keys) key(k);
  EXPECT_EQ(focused(), c.focused);
  EXPECT_TRUE(ring());
  // The whole map is compared, so a click on another control or a second click on the right one
  // fails as well; with no click expected the map must be empty.
  std::map<std::string, int> expected;
  if (c.clicked) expected[c.clicked] = 1;
  EXPECT_EQ(clicks, expected);
}

using K = Key;
// The first key only shows the focus on Play, so the moves start with the second. Five tabs are
// then Play, Back, G0, G1, G2. Shift tab twice from Play gives G5, then G4, passing over the
// switched-off button and the slider. Up from Play gives G5, G3, G1 and then Back. Return and
// Space differ from the moving keys: they press at once, even when Return is the first key.
INSTANTIATE_TEST_SUITE_P(
    Keys, FocusWalk,
    ::testing::Values(
        WalkCase{
            "the first key shows the main action and moves nothing", {K::Tab}, "Play", nullptr},
        WalkCase{"an arrow first also only shows", {K::Up}, "Play", nullptr},
        WalkCase{"tab wraps from the last to the first", {K::Tab, K::Tab}, "Back", nullptr},
        WalkCase{"tab goes by rows", {K::Tab, K::Tab, K::Tab, K::Tab, K::Tab}, "G2", nullptr},
        WalkCase{"shift tab goes back", {K::Tab, K::BackTab, K::BackTab}, "G4", nullptr},
        WalkCase{"up keeps to the column", {K::Tab, K::Up, K::Up, K::Up}, "G1", nullptr},
        WalkCase{"up from the top row reaches the top bar",
                 {K::Tab, K::Up, K::Up, K::Up, K::Up},
                 "Back",
                 nullptr},
        WalkCase{"down goes to the cell below", {K::Tab, K::Tab, K::Tab, K::Down}, "G2", nullptr},
        WalkCase{"down from the last row stays", {K::Tab, K::Down}, "Play", nullptr},
        WalkCase{"left steps back along the row", {K::Tab, K::Up, K::Left}, "G4", nullptr},
        WalkCase{"right at the end stays", {K::Tab, K::Right}, "Play", nullptr},
        WalkCase{"return presses the main action before any move", {K::Return}, "Play", "Play"},
        WalkCase{
            "space presses the focused control", {K::Tab, K::Tab, K::Tab, K::Space}, "G0", "G0"}),
    [](const auto& info) { return ::test::case_name(info.index, info.param.what); });

TEST_F(FocusTest, TheRingShowsOnlyFromAKeyUntilThePointerIsUsed) {
  frame();
  EXPECT_FALSE(ring()) << "no ring at rest";
  EXPECT_EQ(draw_list(engine.scene()).size(), 10u) << "the ten images, no ring";
  key(K::Tab);
  const auto items = draw_list(engine.scene());
  // Asserted, since the loop below takes the items from index 10 on to be the ring's bars.
  ASSERT_EQ(items.size(), 10u + 4u) << "four bars of the ring, drawn last";
  const Rect play = engine.ui().focused()->rect_transform()->window_rect();
  for (std::size_t i = 10; i < items.size(); ++i) {
    const Rect& bar = items[i].rect;
    // Only a bar strictly inside Play on all four sides fails; one that touches or crosses an edge
    // passes.
    EXPECT_FALSE(bar.x > play.x && bar.x + bar.w < play.x + play.w && bar.y > play.y &&
                 bar.y + bar.h < play.y + play.h)
        << "bar " << i << " lies around the control, not on it";
    EXPECT_EQ(items[i].object, &engine.ui().focused()->object());
  }
  tap({750, 1150});  // G3
  EXPECT_FALSE(ring()) << "the pointer hides the ring";
  EXPECT_EQ(draw_list(engine.scene()).size(), 10u);
  // After the pointer has hidden the ring, the first key again only shows the focus; the second
  // one moves it.
  key(K::Tab);
  EXPECT_EQ(focused(), "G3") << "the focus stayed where the pointer pressed";
  key(K::Tab);
  EXPECT_EQ(focused(), "G4");
}

// Two tabs bring the focus to Back and not to Play, where it would start anyway, so its return
// after the dialog proves that the place was remembered.
TEST_F(FocusTest, ADialogKeepsTheFocusAndGivesItBackWhenItCloses) {
  key(K::Tab);
  key(K::Tab);
  ASSERT_EQ(focused(), "Back");
  Object& dialog = element(*canvas_object, "Dialog", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  dialog.add<Image>();  // the dimmed backdrop takes every press
  add("Stay", {200, 900, 300, 100}, &dialog);
  add("Leave", {600, 900, 300, 100}, &dialog);
  frame();
  EXPECT_EQ(focused(), "Stay") << "the dialog's first control";
  // The ring is already showing, so each tab moves: from Stay to Leave, Stay and Leave again.
  for (K k : {K::Tab, K::Tab, K::Tab}) key(k);
  EXPECT_EQ(focused(), "Leave") << "tab goes round the dialog only";
  key(K::Return);
  EXPECT_EQ(clicks["Leave"], 1);
  // The dialog is only hidden, not destroyed, because it is shown again further down.
  dialog.set_active(false);
  frame();
  EXPECT_EQ(focused(), "Back") << "back where it was before the dialog";

  Object& card = element(*canvas_object, "Card", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  card.add<Image>();  // a dialog with nothing to press, as a list of keys
  key(K::Tab);
  EXPECT_EQ(engine.ui().focus_ring(), nullptr) << "no ring over a card with nothing to press";
  card.set_active(false);
  frame();
  EXPECT_EQ(engine.ui().focus_ring(), engine.ui().focused()) << "the ring is back once it goes";
  EXPECT_EQ(focused(), "Back");
  tap({250, 1550});  // G0, by the pointer
  // This shows the ring on G0 without moving, as it is the first key after the pointer.
  key(K::Tab);
  dialog.set_active(true);
  // A frame must run while the dialog is active, or the focus would never have gone into it and
  // there would be nothing to give back.
  frame();
  dialog.set_active(false);
  frame();
  EXPECT_EQ(focused(), "G0") << "the pointer's choice comes back too";
}

// The view is 600 high and shows three rows of 200. Before any scrolling its content reaches from
// -800 to 1200, which puts row 6 at -200 to 0, well below the view's lower edge at 600.
TEST_F(FocusTest, MovingIntoARowOutOfSightScrollsItIntoView) {
  Object& view = box(*canvas_object, "List", {100, 600, 800, 600});
  auto& scroll = view.add<ScrollView>();
  Object& content = element(view, "Rows", {0, 1}, {1, 1}, {0, -2000}, {0, 0});
  scroll.set_content(*content.get<RectTransform>());
  std::vector<Button*> rows;
  for (int i = 0; i < 10; ++i)
    rows.push_back(
        &add("Row" + std::to_string(i), {0, 1800.0f - 200 * float(i), 800, 200}, &content));
  // Only the list (and Back) stays in the way: the grid and the buttons below go.
  for (const char* name : {"G0", "G1", "G2", "G3", "G4", "G5", "Play", "Slider", "Off"})
    while (Object* o = canvas_object->find(name)) o->set_active(false), o->set_name("gone");
  frame();
  // With Play gone no main action is left, and the focus starts at the first control in reading
  // order.
  key(K::Tab);
  EXPECT_EQ(focused(), "Back");
  // Seven presses: the first goes from Back to Row0, the other six down to Row6.
  for (int i = 0; i <= 6; ++i) key(K::Down);
  EXPECT_EQ(focused(), "Row6");
  // Leaves time for a scroll that takes several frames to come to rest before the rectangles are
  // read.
  for (int i = 0; i < 60; ++i) frame();
  const Rect seen = view.get<RectTransform>()->window_rect();
  const Rect row = rows[6]->rect_transform()->window_rect();
  EXPECT_GE(row.y, seen.y - 0.5f);
  EXPECT_LE(row.y + row.h, seen.y + seen.h + 0.5f) << "row 6 was scrolled into the viewport";
}

TEST_F(FocusTest, AWorldThatClaimsTheArrowsGetsThemUntilF6) {
  canvas->world_keys = true;
  key(K::Tab);
  EXPECT_FALSE(ring());
  EXPECT_FALSE(engine.ui().keys_on_ui());
  key(K::Return);
  // This also covers the Tab above, and holds only while nothing has read the map with [] yet.
  EXPECT_TRUE(clicks.empty()) << "return is the world's too";
  key(K::F6);
  EXPECT_TRUE(engine.ui().keys_on_ui());
  EXPECT_TRUE(ring()) << "F6 shows the focus";
  // F6 has already shown the focus on Play, so this tab moves at once and wraps round to Back.
  key(K::Tab);
  EXPECT_EQ(focused(), "Back");
  key(K::F6);
  EXPECT_FALSE(engine.ui().keys_on_ui());
  EXPECT_FALSE(ring());
  // Gives the keys to the UI once more, so that the tap has something to take away.
  key(K::F6);
  tap({5, 5});  // on no control: the keys go back to the world
  EXPECT_FALSE(engine.ui().keys_on_ui());
  Object& dialog = element(*canvas_object, "Dialog", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  dialog.add<Image>();
  add("Ok", {200, 900, 300, 100}, &dialog);
  // No F6 comes first: the dialog alone brings the keys to the UI, although world_keys is still
  // set.
  key(K::Tab);
  EXPECT_EQ(focused(), "Ok") << "a dialog takes the keys from the world";
  key(K::Space);
  EXPECT_EQ(clicks["Ok"], 1);
}

}  // namespace
}  // namespace engine::test
