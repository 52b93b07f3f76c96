// SPDX-License-Identifier: Apache-2.0
#include "app/view/press_classifier.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessera {
namespace {

using engine::Vec2;

// A press at the middle of a 1080 x 1920 view, held for `hold` seconds in 0.01 s frames with
// the pointer moved by `drift` pixels, then released.
struct Outcome {
  int paints_while_held = 0;
  bool tap = false;  // painted in the release frame
  bool brush_shown = false;
  bool brush_hidden_at_release = false;
  MouseGesture before_release = MouseGesture::nothing;
};

// The gesture, time and initial position live here and go by reference into each classifyPress
// call, which is how one press carries over from frame to frame. The expectations inside the
// helper are checked for every test that calls it.
Outcome press(float hold, Vec2 drift) {
  engine::Camera camera;  // 1080 x 1920, full screen
  engine::Input input;
  MouseGesture gesture = MouseGesture::nothing;
  float time = 0;
  engine::Vec3 initial;
  Outcome out;
  const float dt = 0.01f;
  const Vec2 at{540, 960};

  // The press gets a step of its own before the first begin_frame, so the loop below counts only
  // the frames after it.
  input.press(0, at);
  classifyPress(gesture, time, initial, input, camera, dt);
  // Rounded, because the float quotient may land just under a whole number, and truncating it
  // would lose a frame; the tests tell 31 frames from 32.
  const int frames = static_cast<int>(std::lround(hold / dt));
  for (int i = 1; i <= frames; ++i) {
    input.begin_frame();
    // The target is the same each time, so the whole drift happens in the first held frame and
    // does not add up.
    input.move(at + drift);
    const PressStep s = classifyPress(gesture, time, initial, input, camera, dt);
    out.paints_while_held += s.paint;
    EXPECT_FALSE(s.tap) << "hold to paint is no tap";
    out.brush_shown |= s.showBrush;
  }
  // Read before the release step, which sets the gesture back to nothing.
  out.before_release = gesture;
  input.begin_frame();
  input.release(0, at + drift);
  const PressStep s = classifyPress(gesture, time, initial, input, camera, dt);
  out.tap = s.paint;
  EXPECT_EQ(s.tap, s.paint) << "a release paints only as a tap";
  out.brush_hidden_at_release = s.hideBrush;
  EXPECT_EQ(gesture, MouseGesture::nothing);
  EXPECT_EQ(time, 0);
  return out;
}

TEST(ClassifyPress, HoldTimeDecidesTapOrHoldToPaint) {
  const Outcome tap = press(0.31f, {});
  EXPECT_EQ(tap.before_release, MouseGesture::nothing);
  EXPECT_TRUE(tap.tap);
  EXPECT_EQ(tap.paints_while_held, 0);
  EXPECT_FALSE(tap.brush_shown);

  const Outcome hold = press(0.32f, {});
  EXPECT_EQ(hold.before_release, MouseGesture::consectiveColoring);
  EXPECT_TRUE(hold.brush_shown);
  EXPECT_FALSE(hold.tap) << "the release paints nothing extra";
  EXPECT_TRUE(hold.brush_hidden_at_release);

  // Of the 40 held frames, the 32nd only starts the colouring; frames 33 to 40 paint, which makes
  // 8.
  const Outcome longer = press(0.40f, {});
  EXPECT_EQ(longer.paints_while_held, 8) << "one cell per frame from 0.33 s to 0.40 s";
}

TEST(ClassifyPress, MovingPastTheStillThresholdMakesAGesture) {
  // 0.008 of the view: 8.64 pixels across, 15.36 up.
  const struct {
    // The pair (-8, 15) is 17 pixels long yet still counts as still, so each axis is held to its
    // own limit, by magnitude.
    Vec2 drift;
    MouseGesture want;
  } cases[] = {
      {{8, 0}, MouseGesture::nothing},     {{-8, 15}, MouseGesture::nothing},
      {{9, 0}, MouseGesture::gesture},     {{0, -16}, MouseGesture::gesture},
      {{10.8f, 0}, MouseGesture::gesture},  // 1 % of the width
  };
  for (const auto& c : cases) {
    // 0.2 s is short of the 0.32 s hold, so only the drift can change the gesture.
    const Outcome o = press(0.2f, c.drift);
    EXPECT_EQ(o.before_release, c.want) << c.drift.x << ", " << c.drift.y;
    EXPECT_EQ(o.tap, c.want == MouseGesture::nothing) << c.drift.x << ", " << c.drift.y;
  }
}

TEST(ClassifyPress, DriftAfterPartOfTheHoldStillTurnsIntoAGesture) {
  engine::Camera camera;
  engine::Input input;
  MouseGesture gesture = MouseGesture::nothing;
  float time = 0;
  engine::Vec3 initial;
  input.press(0, {540, 960});
  classifyPress(gesture, time, initial, input, camera, 0.1f);
  // The offsets are 4, 8 and 12 pixels: no single step passes 8.64, only the third total does.
  for (float x : {544.0f, 548.0f, 552.0f}) {  // 4 pixels a frame, measured from the press
    input.begin_frame();
    input.move({x, 960});
    classifyPress(gesture, time, initial, input, camera, 0.1f);
  }
  EXPECT_EQ(gesture, MouseGesture::gesture);
  input.begin_frame();
  input.move({540, 960});  // back to the press position: still a gesture
  EXPECT_FALSE(classifyPress(gesture, time, initial, input, camera, 0.1f).paint);
  EXPECT_EQ(gesture, MouseGesture::gesture);
}

TEST(ClassifyPress, TwoTouchesAreLeftToTheView) {
  engine::Camera camera;
  engine::Input input;
  MouseGesture gesture = MouseGesture::nothing;
  float time = 0;
  engine::Vec3 initial;
  input.touch_begin(1, {540, 960});
  input.touch_begin(2, {700, 960});
  // One 0.5 s step is longer than the hold that starts painting, so a time of 0 shows that two
  // touches gather none.
  classifyPress(gesture, time, initial, input, camera, 0.5f);
  input.begin_frame();
  const PressStep s = classifyPress(gesture, time, initial, input, camera, 0.5f);
  EXPECT_EQ(time, 0);
  EXPECT_EQ(gesture, MouseGesture::nothing);
  EXPECT_FALSE(s.paint);
}

}  // namespace
}  // namespace tessera
