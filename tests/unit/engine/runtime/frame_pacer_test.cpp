#include "engine/runtime/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"

namespace engine {
namespace {

constexpr double kRefresh = 1.0 / 60.0;
constexpr double kEps = 1e-6;

// Calls a function in every update.
class Hook : public Component {
 public:
  explicit Hook(std::function<void(Engine&)> fn) : fn_(std::move(fn)) {}

 protected:
  void update() override { fn_(engine()); }

 private:
  std::function<void(Engine&)> fn_;
};

// A window on a clock of its own: time jumps straight to the moment the loop would wake (the
// pacer's due moment, or the next event), and the moments frames start are recorded. What the
// renderer says of a frame (it drew, it has work left) and whether the window shows are
// functions of the frame's number.
struct FakePlatform {
  struct Event {
    double at;
    std::function<void(Input&)> feed;
  };
  std::vector<Event> events;  // in time order
  std::function<bool(int)> drew = [](int) { return false; };
  std::function<bool(int)> busy = [](int) { return false; };
  std::function<bool(int)> visible = [](int) { return true; };

  std::vector<double> frames;  // when each frame started
  std::vector<float> steps;    // the step each was given

  // Runs frames as the window's loop does, until nothing is due before `until`.
  void run(Engine& engine, FramePacer& pacer, double until) {
    std::size_t next_event = 0;
    double now = 0;
    for (;;) {
      std::optional<double> wake = pacer.due();
      if (next_event < events.size() && (!wake || events[next_event].at < *wake))
        wake = events[next_event].at;
      if (!wake || *wake > until) return;
      now = std::max({now, *wake, pacer.earliest()});
      // Events that came meanwhile wait in the queue; the frame takes them all.
      bool input = false;
      for (; next_event < events.size() && events[next_event].at <= now + kEps; ++next_event) {
        events[next_event].feed(engine.input());
        input = true;
      }
      const int n = int(frames.size());
      frames.push_back(now);
      steps.push_back(pacer.begin(now));
      engine.frame(steps.back());
      pacer.end(engine, {input, drew(n), busy(n), visible(n)});
    }
  }
  // The frames that started after `from`.
  std::vector<double> after(double from) const {
    std::vector<double> out;
    for (double f : frames)
      if (f > from + kEps) out.push_back(f);
    return out;
  }
};

struct Case {
  std::string what;
  std::function<void(Engine&, FakePlatform&)> setup;
  // The frames there should be after the first one (at 0), as moments: each within a frame's
  // time of the one expected, and no other.
  std::function<std::vector<double>()> expected;
};

// Frames every refresh from `from` up to and including the first one at or after `to`.
std::vector<double> every_refresh(double from, double to) {
  std::vector<double> out;
  for (double t = from; t < to + kRefresh - kEps; t += kRefresh) out.push_back(t);
  return out;
}

TEST(FramePacer, EachSourceKeepsFramesComingForAsLongAsItNeedsAndNothingElseDoes) {
  const std::vector<Case> cases = {
      {"a still screen", [](Engine&, FakePlatform&) {}, [] { return std::vector<double>{}; }},
      {"a half-second tween",
       [](Engine& e, FakePlatform&) {
         e.tweens().value(e.scene().root(), 0, 1, 0.5f, [](float) {});
       },
       [] { return every_refresh(kRefresh, 0.5); }},
      {"a timer in 2 s", [](Engine& e, FakePlatform&) { e.after(e.scene().root(), 2.0, [] {}); },
       [] { return std::vector<double>{2.0}; }},
      {"a task that waits 1 s, then 0.5 s",
       [](Engine& e, FakePlatform&) {
         e.start(e.scene().root(), []() -> Task {
           co_await seconds(1.0);
           co_await seconds(0.5);
         }());
       },
       [] {
         return std::vector<double>{1.0, 1.5};
       }},
      {"a task that waits for 3 frames",
       [](Engine& e, FakePlatform&) {
         e.start(e.scene().root(), []() -> Task {
           for (int i = 0; i < 3; ++i) co_await next_frame();
         }());
       },
       // The first frame is the first of the three.
       [] { return every_refresh(kRefresh, 2 * kRefresh); }},
      {"an animation of 0.3 s in a component",
       [](Engine& e, FakePlatform&) {
         e.scene().root().add<Hook>([](Engine& en) {
           if (en.clock().time() < 0.3 - kEps) en.keep_awake();
         });
       },
       [] { return every_refresh(kRefresh, 0.3); }},
      {"a component's countdown of 1.5 s",
       [](Engine& e, FakePlatform&) {
         e.scene().root().add<Hook>([](Engine& en) {
           if (en.clock().time() < 1.5 - kEps) en.wake_after(1.5 - en.clock().time());
         });
       },
       [] { return std::vector<double>{1.5}; }},
      {"a tap at 1 s",
       [](Engine&, FakePlatform& p) {
         p.events.push_back({1.0, [](Input& in) { in.press(0, {5, 5}); }});
         p.events.push_back({1.0, [](Input& in) { in.release(0, {5, 5}); }});
       },
       // The tap's own frame at once, then one more for what it started.
       [] {
         return std::vector<double>{1.0, 1.0 + kRefresh};
       }},
      {"a press held from 1 s to 1.5 s",
       [](Engine&, FakePlatform& p) {
         p.events.push_back({1.0, [](Input& in) { in.press(0, {5, 5}); }});
         p.events.push_back({1.5, [](Input& in) { in.release(0, {5, 5}); }});
       },
       [] {
         auto f = every_refresh(1.0, 1.5);
         f.push_back(f.back() + kRefresh);
         return f;
       }},
      {"a screen load",
       [](Engine& e, FakePlatform&) {
         e.screens().add("Next", [](Object&) {});
         e.scene().root().add<Hook>([](Engine& en) {
           if (en.clock().frame() == 1) (void)en.load_async("Next");
         });
       },
       // The load is done at the end of the frame after the one that asked.
       [] { return every_refresh(kRefresh, kRefresh); }},
      {"a picture that changes in 5 frames",
       [](Engine&, FakePlatform& p) { p.drew = [](int n) { return n < 5; }; },
       [] { return every_refresh(kRefresh, 5 * kRefresh); }},
      {"renderer work left for 4 frames",
       [](Engine&, FakePlatform& p) { p.busy = [](int n) { return n < 4; }; },
       [] { return every_refresh(kRefresh, 4 * kRefresh); }},
      {"a hidden window with a tween of 1 s",
       [](Engine& e, FakePlatform& p) {
         p.visible = [](int) { return false; };
         e.tweens().value(e.scene().root(), 0, 1, 1.0f, [](float) {});
       },
       [] {
         return std::vector<double>{0.25, 0.5, 0.75, 1.0};
       }},
      {"a picture that changes while hidden, and work left there",
       [](Engine&, FakePlatform& p) {
         p.visible = [](int) { return false; };
         p.drew = [](int) { return true; };
         p.busy = [](int) { return true; };
       },
       [] { return std::vector<double>{}; }},
      {"a flood of pointer moves during a tween",
       [](Engine& e, FakePlatform& p) {
         e.tweens().value(e.scene().root(), 0, 1, 0.2f, [](float) {});
         for (double t = 0.001; t < 0.2; t += 0.001)
           p.events.push_back({t, [](Input& in) { in.move({1, 1}); }});
       },
       // Never faster than the refresh: the moves wait for the next frame. One more follows the
       // frame that took the last of them.
       [] { return every_refresh(kRefresh, 0.2 + kRefresh); }},
  };
  for (const Case& c : cases) {
    Engine engine;
    FramePacer pacer(kRefresh);
    FakePlatform platform;
    c.setup(engine, platform);
    platform.run(engine, pacer, 3.0);
    ASSERT_FALSE(platform.frames.empty()) << c.what;
    EXPECT_DOUBLE_EQ(platform.frames.front(), 0) << c.what;
    const std::vector<double> got = platform.after(0), want = c.expected();
    ASSERT_EQ(got.size(), want.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], want[i], kRefresh / 2) << c.what << ", frame " << i + 1;
    for (std::size_t i = 1; i < platform.frames.size(); ++i)
      EXPECT_GE(platform.frames[i] - platform.frames[i - 1], kRefresh - kEps) << c.what;
  }
}

TEST(FramePacer, TimeAsleepPassesInFullAndStepsBetweenFollowingFramesAreCapped) {
  Engine engine;
  FramePacer pacer(kRefresh);
  bool fired = false;
  engine.after(engine.scene().root(), 5.0, [&] { fired = true; });
  EXPECT_EQ(pacer.begin(0), 0.0f);
  engine.frame(0);
  pacer.end(engine, {});
  ASSERT_TRUE(pacer.due());
  EXPECT_NEAR(*pacer.due(), 5.0, kEps);
  // Woken on time, the frame's step covers the whole sleep: the timer is due in that frame.
  const float slept = pacer.begin(*pacer.due());
  EXPECT_NEAR(slept, 5.0, 1e-5);
  engine.frame(slept);
  EXPECT_TRUE(fired);
  // A frame that follows at once but starts late (a stall) counts as kLongestStep.
  pacer.end(engine, {.input = true});
  EXPECT_EQ(pacer.begin(5.0 + 2.0), FramePacer::kLongestStep);
}

TEST(FramePacer, AnUnknownRefreshRateCountsAsSixtyHertz) {
  EXPECT_DOUBLE_EQ(FramePacer(0).interval(), FramePacer::kDefaultRefresh);
  EXPECT_DOUBLE_EQ(FramePacer(-1).interval(), FramePacer::kDefaultRefresh);
  EXPECT_DOUBLE_EQ(FramePacer(1.0 / 144).interval(), 1.0 / 144);
}

}  // namespace
}  // namespace engine
