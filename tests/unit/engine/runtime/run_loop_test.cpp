// SPDX-License-Identifier: Apache-2.0
#include "engine/runtime/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/runtime/run_loop.h"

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

// A window on a clock of its own: waiting jumps the clock straight to the moment the wait
// would end (the moment asked for, or the next event), and the moments frames start are
// recorded. What the renderer says of a frame (it drew, it has work left) and whether the window
// shows are functions of the frame's number. The run is closed once nothing is due before
// `until`.
class FakePlatform final : public Platform {
 public:
  struct Event {
    double at;
    std::function<void(Input&)> feed;
  };
  explicit FakePlatform(Engine& engine) : engine_(engine) {}

  std::vector<Event> events;  // in time order
  double until = 3.0;
  std::optional<double> close_at;  // the window's close button, pressed then
  std::optional<double> end_at;    // a signal that ends the run, then
  std::function<bool(int)> drew = [](int) { return false; };
  std::function<bool(int)> busy_in = [](int) { return false; };
  std::function<bool(int)> shows = [](int) { return true; };
  std::vector<double> frames;  // when each frame started

  bool on_demand() const override { return true; }
  double now() const override { return now_; }
  void wait_events(std::optional<double> to) override {
    std::optional<double> wake = to;
    if (next_ < events.size() && (!wake || events[next_].at < *wake)) wake = events[next_].at;
    for (const auto& at : {close_at, end_at})
      if (at && (!wake || *at < *wake)) wake = at;
    if (!wake || *wake > until)
      closed_ = true;
    else
      now_ = std::max(now_, *wake);
  }
  void sleep_until(double to) override { now_ = std::max(now_, to); }
  Events poll_events(bool) override {
    Events out;
    out.close = closed_ || (close_at && now_ >= *close_at);
    if (close_at && now_ >= *close_at) close_at.reset();
    // Events that came meanwhile wait in the queue; the frame takes them all.
    for (; next_ < events.size() && events[next_].at <= now_ + kEps; ++next_) {
      events[next_].feed(engine_.input());
      out.any = true;
    }
    if (!out.close) frames.push_back(now_);
    return out;
  }
  bool end_requested() const override { return end_at && now_ >= *end_at; }
  std::vector<InputEvent>& input_queue() override { return queue_; }
  double refresh_interval() const override { return kRefresh; }
  bool visible() const override { return shows(frame()); }
  bool present(bool) override { return drew(frame()); }
  bool busy() const override { return busy_in(frame()); }
  Result<Texture> read_pixels() override { return fail("no pixels"); }
  void set_fresh(bool) override {}
  float window_height() override { return 1; }
  float pixels_per_point() override { return 1; }
  Vec2 world_to_screen(Vec2 world) override { return world; }
  std::optional<Rect> window_rect(std::string_view) override { return std::nullopt; }
  Result<void> shot(const std::string&) override { return {}; }
  Result<void> dump(const std::string&) override { return {}; }

  // The frames that started after `from`.
  std::vector<double> after(double from) const {
    std::vector<double> out;
    for (double f : frames)
      if (f > from + kEps) out.push_back(f);
    return out;
  }

 private:
  int frame() const { return int(frames.size()) - 1; }
  Engine& engine_;
  double now_ = 0;
  std::size_t next_ = 0;
  bool closed_ = false;
  std::vector<InputEvent> queue_;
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

TEST(RunLoop, EachSourceKeepsFramesComingForAsLongAsItNeedsAndNothingElseDoes) {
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
       // The load is done at the end of the frame after the one that asked; the new screen
       // then has a frame of its own, where it sets itself up.
       [] { return every_refresh(kRefresh, 2 * kRefresh); }},
      {"a picture that changes in 5 frames",
       [](Engine&, FakePlatform& p) { p.drew = [](int n) { return n < 5; }; },
       [] { return every_refresh(kRefresh, 5 * kRefresh); }},
      {"renderer work left for 4 frames",
       [](Engine&, FakePlatform& p) { p.busy_in = [](int n) { return n < 4; }; },
       [] { return every_refresh(kRefresh, 4 * kRefresh); }},
      {"a hidden window with a tween of 1 s",
       [](Engine& e, FakePlatform& p) {
         p.shows = [](int) { return false; };
         e.tweens().value(e.scene().root(), 0, 1, 1.0f, [](float) {});
       },
       [] {
         return std::vector<double>{0.25, 0.5, 0.75, 1.0};
       }},
      {"a picture that changes while hidden, and work left there",
       [](Engine&, FakePlatform& p) {
         p.shows = [](int) { return false; };
         p.drew = [](int) { return true; };
         p.busy_in = [](int) { return true; };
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
    FakePlatform platform(engine);
    c.setup(engine, platform);
    RunHooks hooks;
    RunLoop loop(engine, platform, hooks);
    EXPECT_EQ(loop.run(), 0) << c.what;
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

TEST(RunLoop, EndsAsTheProgramAndTheSystemSay) {
  struct Ending {
    std::string what;
    bool may_quit;    // the program's answer to a close
    bool end_signal;  // a signal at 1.5 s
    bool bad_screen;  // a load of a screen that is not there at 0.5 s
    int status;
    std::string called;  // the program's callbacks, in order
  };
  const std::vector<Ending> endings = {
      {"a close the program allows", true, false, false, 0, "may_quit on_quit "},
      {"a close the program keeps open, then a signal", false, true, false, 0, "may_quit on_end "},
      {"a screen that cannot load", true, false, true, 1, "on_quit "},
  };
  for (const Ending& c : endings) {
    Engine engine;
    FakePlatform platform(engine);
    platform.close_at = c.bad_screen ? std::nullopt : std::optional<double>(1.0);
    if (c.end_signal) platform.end_at = 1.5;
    if (c.bad_screen)
      engine.after(engine.scene().root(), 0.5, [&] { (void)engine.load("Nowhere"); });
    std::string called;
    RunHooks hooks;
    hooks.may_quit = [&] {
      called += "may_quit ";
      return c.may_quit;
    };
    hooks.on_quit = [&] { called += "on_quit "; };
    hooks.on_end = [&] { called += "on_end "; };
    RunLoop loop(engine, platform, hooks);
    std::string reported;
    loop.set_report([&](RunLoop::From, std::string_view m) { reported += m; });
    EXPECT_EQ(loop.run(), c.status) << c.what;
    EXPECT_EQ(called, c.called) << c.what;
    EXPECT_EQ(reported.empty(), !c.bad_screen) << c.what << ": " << reported;
    // Nothing runs past the end: the last frame is the one before it.
    const double end = c.bad_screen ? 0.5 : c.end_signal ? 1.5 : 1.0;
    EXPECT_LE(platform.frames.back(), end + kEps) << c.what;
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
