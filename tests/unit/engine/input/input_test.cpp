// SPDX-License-Identifier: Apache-2.0
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Drives an Input with mouse, touch, wheel, key and file-drop events and checks what it reports in
// each frame. begin_frame opens a frame and drops what lasted only for the one before: button
// edges, wheel movement, key presses, dropped files and ended touches. Held buttons, live touches
// and the pointer position carry over. The tests therefore call begin_frame first, feed events and
// then query. The first finger also acts as mouse button 0.
struct Edges {
  bool down, held, up;
};

Edges edges(const Input& in, int button = 0) {
  return {in.mouse_down(button), in.mouse_held(button), in.mouse_up(button)};
}

// Each flag has its own check and message, so a failure says which edge of which button was wrong.
void expect_edges(const Input& in, Edges want, int button = 0) {
  const Edges got = edges(in, button);
  EXPECT_EQ(got.down, want.down) << "down, button " << button;
  EXPECT_EQ(got.held, want.held) << "held, button " << button;
  EXPECT_EQ(got.up, want.up) << "up, button " << button;
}

TEST(Input, ButtonEdgesLastOneFrame) {
  Input in;
  in.begin_frame();
  in.press(0, {10, 20});
  // In the frame of the press, down and held are both true; from the next frame on only held
  // remains.
  expect_edges(in, {true, true, false});
  EXPECT_EQ(in.mouse_position(), (Vec2{10, 20}));

  in.begin_frame();
  in.move({15, 25});
  expect_edges(in, {false, true, false});
  EXPECT_EQ(in.mouse_position(), (Vec2{15, 25}));

  in.begin_frame();
  in.release(0, {16, 26});
  expect_edges(in, {false, false, true});
  EXPECT_EQ(in.mouse_position(), (Vec2{16, 26}));

  in.begin_frame();
  expect_edges(in, {false, false, false});
}

TEST(Input, ButtonsAreIndependentAndOutOfRangeIsIgnored) {
  Input in;
  in.begin_frame();
  in.press(2, {1, 1});
  // Neither 7 nor -1 is a valid button, so these events set no flag, and asking about them gives
  // false.
  in.press(7, {2, 2});
  in.release(-1, {3, 3});
  expect_edges(in, {false, false, false}, 0);
  expect_edges(in, {true, true, false}, 2);
  EXPECT_FALSE(in.mouse_held(7));
  EXPECT_FALSE(in.mouse_down(-1));
  EXPECT_EQ(in.mouse_position(), (Vec2{3, 3}));  // the position still follows the pointer
}

TEST(Input, RepeatedPressOrStrayReleaseMakesNoEdge) {
  Input in;
  in.begin_frame();
  // Nothing was pressed, so this release must not report an up edge.
  in.release(0, {0, 0});
  expect_edges(in, {false, false, false});
  in.press(0, {0, 0});
  in.begin_frame();
  // The button is already held, so a second press gives no new down edge and held stays true.
  in.press(0, {0, 0});
  expect_edges(in, {false, true, false});
}

// A quick tap can arrive within one frame; held() tells which came first.
TEST(Input, PressAndReleaseInOneFrame) {
  Input in;
  in.begin_frame();
  in.press(0, {5, 5});
  in.release(0, {5, 5});
  // Both edges are kept although the button is up again, so code that looks once a frame does not
  // miss the tap.
  expect_edges(in, {true, false, true});

  in.begin_frame();
  in.press(0, {5, 5});
  in.begin_frame();
  in.release(0, {5, 5});
  in.press(0, {6, 6});
  // Here the release came first, so the button ends the frame held. Both edges are set as in the
  // tap above, and held alone tells the two apart.
  expect_edges(in, {true, true, true});
}

TEST(Input, WheelAndBackLastOneFrame) {
  Input in;
  in.begin_frame();
  in.wheel(1);
  in.wheel(0.5f);
  in.back();
  // Wheel steps within a frame add up: 1 + 0.5 = 1.5.
  EXPECT_FLOAT_EQ(in.wheel_delta(), 1.5f);
  EXPECT_TRUE(in.back_pressed());
  in.begin_frame();
  EXPECT_EQ(in.wheel_delta(), 0);
  EXPECT_FALSE(in.back_pressed());
}

TEST(Input, TouchPhasesOverFrames) {
  Input in;
  in.set_has_touch(true);
  EXPECT_TRUE(in.has_touch());
  in.begin_frame();
  in.touch_begin(4, {100, 100});
  in.touch_move(4, {110, 100});  // moving in the frame it began keeps Began
  ASSERT_EQ(in.touch_count(), 1);
  EXPECT_EQ(in.touch(0)->phase, TouchPhase::Began);
  EXPECT_EQ(in.touch(0)->delta, (Vec2{10, 0}));

  in.begin_frame();
  // A finger that sends no event stays in the list; only its phase and delta are reset.
  EXPECT_EQ(in.touch(0)->phase, TouchPhase::Stationary);
  EXPECT_EQ(in.touch(0)->delta, (Vec2{0, 0}));

  in.begin_frame();
  in.touch_begin(9, {300, 300});
  in.touch_move(4, {120, 90});
  in.touch_move(4, {125, 80});
  ASSERT_EQ(in.touch_count(), 2);
  EXPECT_EQ(in.touch(0)->id, 4);  // the order fingers went down in
  EXPECT_EQ(in.touch(0)->phase, TouchPhase::Moved);
  // The delta covers the whole frame, not the last event: from (110, 100) at its start to (125,
  // 80) is (15, -20).
  EXPECT_EQ(in.touch(0)->delta, (Vec2{15, -20}));
  EXPECT_EQ(in.touch(1)->phase, TouchPhase::Began);

  in.begin_frame();
  in.touch_end(4, {126, 80});
  // Both touches finish in the same frame yet keep their places, so indices stay steady while a
  // frame is being read.
  in.touch_cancel(9);
  ASSERT_EQ(in.touch_count(), 2);  // ended touches are seen for one frame
  EXPECT_EQ(in.touch(0)->phase, TouchPhase::Ended);
  EXPECT_EQ(in.touch(0)->position, (Vec2{126, 80}));
  EXPECT_EQ(in.touch(1)->phase, TouchPhase::Canceled);

  in.begin_frame();
  EXPECT_EQ(in.touch_count(), 0);
  // touch returns an optional, so an index past the end gives an empty one.
  EXPECT_FALSE(in.touch(0).has_value());
}

TEST(Input, UnknownFingerIsIgnoredAndRepeatedBeginMoves) {
  Input in;
  in.begin_frame();
  in.touch_move(1, {5, 5});
  in.touch_end(2, {5, 5});
  EXPECT_EQ(in.touch_count(), 0);
  in.touch_begin(3, {0, 0});
  in.begin_frame();
  // Finger 3 is already down, so a second begin counts as a move of 4 to the right and adds no
  // second touch.
  in.touch_begin(3, {4, 0});
  ASSERT_EQ(in.touch_count(), 1);
  EXPECT_EQ(in.touch(0)->phase, TouchPhase::Moved);
  EXPECT_EQ(in.touch(0)->delta, (Vec2{4, 0}));
}

// Phones report the first finger as the mouse; a second finger does not touch the mouse.
TEST(Input, PrimaryTouchDrivesMouseButtonZero) {
  Input in;
  in.begin_frame();
  in.touch_begin(1, {10, 10});
  in.touch_begin(2, {90, 90});
  expect_edges(in, {true, true, false});
  // Finger 2 went down later at (90, 90) without pulling the pointer away from finger 1.
  EXPECT_EQ(in.mouse_position(), (Vec2{10, 10}));

  in.begin_frame();
  in.touch_move(2, {80, 80});
  in.touch_move(1, {20, 10});
  EXPECT_EQ(in.mouse_position(), (Vec2{20, 10}));

  in.begin_frame();
  // Lifting the second finger must not release the button, which belongs to the first.
  in.touch_end(2, {80, 80});
  expect_edges(in, {false, true, false});
  in.begin_frame();
  in.touch_cancel(1);
  expect_edges(in, {false, false, true});
  // A cancel carries no position, so the pointer stays where finger 1 last was.
  EXPECT_EQ(in.mouse_position(), (Vec2{20, 10}));
}

TEST(Input, DroppedFilesLastOneFrameInTheOrderTheyCame) {
  Input in;
  in.begin_frame();
  in.drop("/tmp/a.jpg");
  in.drop("");  // a drop without a path is nothing
  // feed takes the event as a plain struct and has to have the same effect as the direct call, in
  // the same order.
  in.feed({InputEvent::Kind::Drop, 0, {}, 0, "b c.png"});
  ASSERT_EQ(in.dropped_files().size(), 2u);
  EXPECT_EQ(in.dropped_files()[0], "/tmp/a.jpg");
  EXPECT_EQ(in.dropped_files()[1], "b c.png");
  // The drop event carries a 0 in its second field, which must not be taken for a press of button
  // 0.
  EXPECT_FALSE(in.mouse_down(0));
  in.begin_frame();
  EXPECT_TRUE(in.dropped_files().empty());
}

TEST(Input, KeysLastOneFrameAndRepeatsOnlyCountAsTyped) {
  Input in;
  in.begin_frame();
  EXPECT_FALSE(in.any_key());
  in.key(Key::H);
  // A repeat makes key_typed true but not key_pressed, so one-shot actions can ignore a key that
  // is kept down.
  in.key(Key::Left, /*repeat=*/true);
  EXPECT_TRUE(in.key_pressed(Key::H));
  EXPECT_TRUE(in.key_typed(Key::H));
  EXPECT_FALSE(in.key_pressed(Key::Left)) << "a held key's repeat is no fresh press";
  EXPECT_TRUE(in.key_typed(Key::Left));
  EXPECT_FALSE(in.key_typed(Key::B));
  EXPECT_TRUE(in.any_key());

  in.begin_frame();
  EXPECT_FALSE(in.key_typed(Key::H));
  EXPECT_FALSE(in.key_typed(Key::Left));
  EXPECT_FALSE(in.any_key());

  // An id outside the key table (a bad replay, a newer backend) is dropped, not read past.
  in.feed({InputEvent::Kind::Key, kKeyCount, {}, 0});
  // The same guard at the lower end: a negative id must not index the table either.
  in.feed({InputEvent::Kind::Key, -1, {}, 0});
  EXPECT_FALSE(in.any_key());
}

TEST(Input, EveryKeyHasOneNameThatNamesItBack) {
  // Casting each number from 0 to kKeyCount - 1 visits every key. Since each name has to lead back
  // to its own key, two keys cannot share one.
  for (int i = 0; i < kKeyCount; ++i) {
    const Key k = static_cast<Key>(i);
    ASSERT_FALSE(key_name(k).empty()) << i;
    EXPECT_EQ(key_named(key_name(k)), k) << key_name(k);
  }
  EXPECT_EQ(key_named("?"), Key::Question);
  EXPECT_EQ(key_named("+"), Key::Plus);
  EXPECT_EQ(key_named("back"), std::nullopt) << "back is its own event";
  // An empty name finds no key, and the loop above makes sure that no key has one.
  EXPECT_EQ(key_named(""), std::nullopt);
}

}  // namespace
}  // namespace engine
