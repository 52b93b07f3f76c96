// SPDX-License-Identifier: Apache-2.0
#include "engine/time/timers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"

namespace engine {
namespace {

// Checks delayed calls made with Engine::after() against a clock that moves only when a test runs
// a frame. A call belongs to an owner object, falls due at the current time plus its delay and
// runs inside the first frame whose time reaches that. Destroying the owner or cancelling the id
// drops it. Toast shows the effect on a component whose calls overlap.
constexpr float kDt = 0.1f;

struct DelayCase {
  double delay;
  int frames;  // frames run after the call until it fires
  friend void PrintTo(const DelayCase& c, std::ostream* os) { *os << "delay " << c.delay; }
};

class DelayedCall : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayedCall, FiresInTheFirstFrameItIsDue) {
  Engine e;
  e.frame(kDt);
  Object& owner = e.scene().create("owner");
  int fired_at = 0;
  // The call is made after frame 1, so subtracting 1 leaves the frames run since. For a delay of
  // 0.25 the due time is 0.35; the clock then reads 0.2, 0.3 and 0.4, so it fires in the third
  // frame.
  e.after(owner, GetParam().delay, [&] { fired_at = static_cast<int>(e.clock().frame()) - 1; });
  for (int i = 0; i < 30; ++i) e.frame(kDt);
  EXPECT_EQ(fired_at, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayedCall,
                         ::testing::Values(DelayCase{0, 1}, DelayCase{0.1, 1}, DelayCase{0.25, 3},
                                           DelayCase{1.5, 15}, DelayCase{2.05, 21}));

TEST(Timers, DestroyedOwnerOrCancelStopsTheCall) {
  Engine e;
  Object& doomed = e.scene().create("doomed");
  Object& keeper = e.scene().create("keeper");
  std::vector<std::string> calls;
  e.after(doomed, 0.3, [&] { calls.push_back("doomed"); });
  const TimerId cancelled = e.after(keeper, 0.3, [&] { calls.push_back("cancelled"); });
  e.after(keeper, 0.3, [&] { calls.push_back("kept"); });
  e.frame(kDt);
  doomed.destroy();
  e.timers().cancel(cancelled);
  EXPECT_FALSE(e.timers().pending(cancelled));
  for (int i = 0; i < 5; ++i) e.frame(kDt);
  EXPECT_EQ(calls, (std::vector<std::string>{"kept"}));
}

TEST(Timers, DueCallsRunEarliestFirstAndMayCancelEachOther) {
  Engine e;
  Object& owner = e.scene().create("owner");
  std::vector<std::string> calls;
  TimerId late = 0;
  e.after(owner, 0.15, [&] { calls.push_back("0.15"); });
  // Captures late by reference, because the timer it cancels is created further down.
  e.after(owner, 0.05, [&] {
    calls.push_back("0.05");
    e.timers().cancel(late);
  });
  late = e.after(owner, 0.1, [&] { calls.push_back("0.1"); });
  // One long frame makes all three calls due together, so the order must come from the due times
  // and not from the order of registration.
  e.frame(0.2f);
  EXPECT_EQ(calls, (std::vector<std::string>{"0.05", "0.15"}));
}

// A message shown for a while; a later show does not push back an earlier hide.
class Toast : public Component {
 public:
  void show(std::string message, double hide_delay) {
    text = std::move(message);
    visible = true;
    // Capturing this relies on the owner: once object() is destroyed, the pending call is dropped.
    engine().after(object(), hide_delay, [this] { visible = false; });
  }
  std::string text;
  bool visible = false;
};

TEST(Timers, EarlierHideCutsALaterToastShort) {
  Engine e;
  auto& toast = e.scene().create("toast").add<Toast>();
  e.frame(kDt);
  const double t0 = e.clock().time();
  // The small tolerance keeps a rounding error in the summed frame times from adding an extra
  // frame.
  auto run_to = [&](double t) {
    while (e.clock().time() + 1e-9 < t0 + t) e.frame(kDt);
  };
  toast.show("Already colored ", 1.5);
  run_to(1.0);
  toast.show("Saved to Gallery ", 1.5);
  run_to(1.4);
  EXPECT_TRUE(toast.visible);
  EXPECT_EQ(toast.text, "Saved to Gallery ");
  run_to(1.5);
  EXPECT_FALSE(toast.visible);
  toast.visible = true;  // the second hide still comes, at 2.5
  run_to(2.4);
  EXPECT_TRUE(toast.visible);
  run_to(2.5);
  EXPECT_FALSE(toast.visible);
}

}  // namespace
}  // namespace engine
