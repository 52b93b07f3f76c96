// SPDX-License-Identifier: Apache-2.0
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/runtime/engine.h"

namespace engine {
namespace {

// Steps tweens through a real Engine at 0.05 s a frame and compares the object's transform with
// the value the curve should have reached. A request made through Tweens advances from the next
// frame on, writes its exact target in the last one and then calls on_complete. A second scale
// request on a busy object is dropped if identical and otherwise replaces the running tween, whose
// completion is then not called. The panel and icon tests show why game code depends on that rule.
constexpr float kDt = 0.05f;

class Tweening : public ::testing::Test {
 protected:
  void run(int frames) {
    for (int i = 0; i < frames; ++i) e.frame(kDt);
  }
  // Declared first, because tw and obj are initialized from it.
  Engine e;
  Tweens& tw = e.tweens();
  Object& obj = e.scene().create("obj");
};

TEST_F(Tweening, EachKindFollowsItsCurveAndEndsExactlyOnTarget) {
  obj.set_position({0, 0, 5});
  Object& other = e.scene().create("other");
  other.set_position({3, 0, 7});
  std::vector<float> steps;
  int completed = 0;
  const TweenOptions linear{.ease = Ease::Linear, .on_complete = [&] { ++completed; }};
  // The target has just x and y, so the z of 5 must survive; move_y likewise leaves x and z alone.
  tw.move(obj, {10, 20}, 0.2f, linear);
  tw.move_y(other, 8, 0.2f, linear);
  tw.value(
      obj, 1, 3, 0.2f, [&](float v) { steps.push_back(v); }, linear);
  run(2);
  EXPECT_NEAR(obj.position().x, 5, 1e-4f);
  EXPECT_NEAR(obj.position().y, 10, 1e-4f);
  EXPECT_EQ(completed, 0);
  run(2);
  EXPECT_EQ(obj.position(), (Vec3{10, 20, 5}));
  EXPECT_EQ(other.position(), (Vec3{3, 8, 7}));
  ASSERT_EQ(steps.size(), 4u);
  // The first callback comes after one of four frames, a quarter of the way from 1 to 3. The start
  // value itself is not reported.
  EXPECT_NEAR(steps[0], 1.5f, 1e-4f);
  EXPECT_EQ(steps.back(), 3.0f);
  EXPECT_EQ(completed, 3);
  EXPECT_EQ(tw.count(), 0u);
}

TEST_F(Tweening, DefaultCurveIsExponentialEaseOut) {
  tw.scale(obj, {2, 2, 2}, 1.0f);
  run(2);  // t = 0.1: 1 - 2^-1 of the way
  EXPECT_NEAR(obj.local_scale().x, 1.5f, 1e-4f);
}

TEST_F(Tweening, DelayedTweenStartsFromTheValueItFindsWhenItBegins) {
  int started_at = 0;
  tw.scale(obj, {0, 0, 0}, 0.1f, {.ease = Ease::Linear, .delay = 0.1f, .on_start = [&] {
                                    started_at = static_cast<int>(e.clock().frame());
                                  }});
  run(1);
  // Changed during the delay, so the tween must run from 4 to 0 and be at 2 halfway. Had it taken
  // its start at the request, it would be at 0.5.
  obj.set_local_scale({4, 4, 4});
  EXPECT_EQ(started_at, 0);
  run(2);  // the delay ends in frame 2 (at t = 0); frame 3 is halfway
  EXPECT_EQ(started_at, 2);
  EXPECT_NEAR(obj.local_scale().x, 2, 1e-4f);
}

TEST_F(Tweening, CancelledOrOrphanedTweensStopWithoutCompletion) {
  Object& doomed = e.scene().create("doomed");
  int completed = 0;
  const TweenOptions opts{.on_complete = [&] { ++completed; }};
  const TweenId cancelled = tw.scale(obj, {0, 0, 0}, 0.2f, opts);
  tw.move(doomed, {9, 9}, 0.2f, opts);
  run(1);
  tw.cancel(cancelled);
  doomed.destroy();
  // A cancelled tween leaves the scale where it was, neither jumping to the target nor going back
  // to the start.
  const Vec3 held = obj.local_scale();
  run(10);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(obj.local_scale(), held);
  EXPECT_EQ(tw.count(), 0u);
}

TEST_F(Tweening, PunchSwingsBothWaysAndReturnsToTheStart) {
  float lowest = 1, highest = 1;
  tw.punch_scale(obj, {0.5f, 0.5f, 0.5f}, 2.5f);
  for (int i = 0; i < 50; ++i) {
    run(1);
    lowest = std::min(lowest, obj.local_scale().x);
    highest = std::max(highest, obj.local_scale().x);
  }
  // Looser than the full swing of 0.5 either way, because the wave decays and frames 0.05 s apart
  // may miss its crests.
  EXPECT_GT(highest, 1.4f);
  EXPECT_LT(lowest, 0.7f);
  EXPECT_EQ(obj.local_scale(), (Vec3{1, 1, 1}));
}

// The running tween: scale 0 -> 1, 0.2 s, linear. After two frames (scale 0.5) a second
// request comes.
struct Request {
  const char* name;
  Vec3 to;
  float duration;
  Ease ease;
  float delay;
  // True if the request is ignored and the caller gets the id of the running tween.
  bool dropped;
  friend void PrintTo(const Request& r, std::ostream* os) { *os << r.name; }
};

class ScaleRequestOnBusyObject : public Tweening, public ::testing::WithParamInterface<Request> {};

TEST_P(ScaleRequestOnBusyObject, IsDroppedOnlyWhenIdentical) {
  const Request& r = GetParam();
  obj.set_local_scale({0, 0, 0});
  int first_done = 0, second_done = 0;
  const TweenId first =
      tw.scale(obj, {1, 1, 1}, 0.2f, {.ease = Ease::Linear, .on_complete = [&] { ++first_done; }});
  run(2);
  const TweenId second =
      tw.scale(obj, r.to, r.duration,
               {.ease = r.ease, .delay = r.delay, .on_complete = [&] { ++second_done; }});
  if (r.dropped) {
    EXPECT_EQ(second, first);
    // Two frames were already run, so two more finish the 0.2 s. A restarted tween would still be
    // on its way here.
    run(2);  // the running tween ends on its own schedule
    EXPECT_EQ(obj.local_scale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(first_done, 1);
    EXPECT_EQ(second_done, 0);
    return;
  }
  EXPECT_NE(second, first);
  EXPECT_FALSE(tw.running(first));
  // Adding 0.5 rounds the quotient before the cast cuts it off, and one more frame is spare. For
  // other_delay that is (0.1 + 0.2) / 0.05 = 6, so 7 frames.
  run(1 + static_cast<int>((r.delay + r.duration) / kDt + 0.5f));
  EXPECT_EQ(first_done, 0);
  EXPECT_EQ(second_done, 1);
  EXPECT_EQ(obj.local_scale(), r.to);
}

// The last four differ from the identical request in one field apiece, so leaving target,
// duration, curve or delay out of the comparison fails a case.
INSTANTIATE_TEST_SUITE_P(
    Requests, ScaleRequestOnBusyObject,
    ::testing::Values(Request{"identical", {1, 1, 1}, 0.2f, Ease::Linear, 0, true},
                      Request{"other_target", {2, 2, 2}, 0.2f, Ease::Linear, 0, false},
                      Request{"other_duration", {1, 1, 1}, 0.3f, Ease::Linear, 0, false},
                      Request{"other_curve", {1, 1, 1}, 0.2f, Ease::Spring, 0, false},
                      Request{"other_delay", {1, 1, 1}, 0.2f, Ease::Linear, 0.1f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tweening, ReplacingTweenStartsFromTheCurrentScale) {
  obj.set_local_scale({0, 0, 0});
  tw.scale(obj, {1, 1, 1}, 0.2f, {.ease = Ease::Linear});
  run(2);
  tw.scale(obj, {0, 0, 0}, 0.2f, {.ease = Ease::Linear});
  run(1);
  EXPECT_NEAR(obj.local_scale().x, 0.375f, 1e-4f);  // a quarter of the way from 0.5 to 0
}

// A panel whose first child is its content: opening grows the content with a spring, closing
// shrinks it and hides the panel when done.
class PanelTiming : public Tweening {
 protected:
  PanelTiming() {
    panel.create_child("box").set_local_scale({0, 0, 0});
    panel.set_active(false);
  }
  Object& box() { return *panel.child(0); }
  // Reopening during a close has to replace the tween on the box, because the closing tween's
  // on_complete would hide the panel.
  void open() {
    panel.set_active(true);
    tw.scale(box(), {1, 1, 1}, 0.3f, {.ease = Ease::Spring});
  }
  void close() {
    tw.scale(box(), {0, 0, 0}, 0.2f,
             {.ease = Ease::Linear, .on_complete = [this] { panel.set_active(false); }});
  }
  Object& panel = e.scene().create("panel");
};

TEST_F(PanelTiming, ReopeningDuringTheCloseKeepsThePanelShownAndGrowsItBack) {
  open();
  run(10);
  close();
  run(2);  // 0.1 s into the 0.2 s close
  open();
  // Checked frame by frame: a surviving close would hide the panel in the second of these frames,
  // and a look at the end alone would not tell when.
  for (int i = 0; i < 10; ++i) {
    run(1);
    ASSERT_TRUE(panel.active_self()) << "hidden in frame " << i;
  }
  EXPECT_EQ(box().local_scale(), (Vec3{1, 1, 1}));
}

TEST_F(PanelTiming, ClosingRightAfterOpeningHidesThePanelAfterTheClose) {
  open();
  // The box is still at scale 0, so this tween goes from 0 to 0. It must take its full 0.2 s all
  // the same, as hiding the panel hangs on its completion.
  close();
  run(3);
  EXPECT_TRUE(panel.active_self());
  run(1);  // 0.2 s after the close
  EXPECT_FALSE(panel.active_self());
  EXPECT_EQ(box().local_scale(), (Vec3{0, 0, 0}));
}

// Requests the icon's pop-in every frame, as a title animation does once its images are full.
class IconPop : public Component {
 protected:
  // While the tween runs, the repeated requests are dropped. After it ends, a new one goes from 1
  // to 1 and changes nothing visible.
  void update() override {
    engine().tweens().scale(object(), {1, 1, 1}, 1.0f, {.ease = Ease::ElasticOut});
  }
};

TEST_F(Tweening, RepeatedIdenticalRequestRunsOnceToFullSize) {
  obj.set_local_scale({0, 0, 0});
  obj.add<IconPop>();
  run(1);  // first request; the tween advances from the next frame on
  for (int k = 1; k <= 30; ++k) {
    run(1);
    // Going from 0 to 1 makes the scale equal to the curve's value. If the requests restarted the
    // tween, it would fall off this curve.
    const float expect = k >= 20 ? 1.0f : ease(Ease::ElasticOut, k * kDt);
    ASSERT_NEAR(obj.local_scale().x, expect, 1e-4f) << "frame " << k;
  }
  EXPECT_EQ(obj.local_scale(), (Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace engine
