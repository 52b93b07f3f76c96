// SPDX-License-Identifier: Apache-2.0
#include "engine/runtime/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Drives an engine one frame at a time and compares what happened with an exact, ordered log of
// strings. Probe components, coroutine tasks, hooks and screen builders append to that log, so a
// changed step order shows up as a mismatch. The fixture brings the engine to a running Home
// screen plus one object kept across screens, then clears the log so its tests see just their own
// frames.
constexpr float kDt = 0.1f;
using Log = std::vector<std::string>;

// Logs its update and its destruction under a tag.
class Probe : public Component {
 public:
  Probe(Log& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  std::function<void()> on_update;

 protected:
  void update() override {
    log_.push_back(tag_ + ":update");
    // An empty std::function throws when called, and most probes leave this unset.
    if (on_update) on_update();
  }
  void on_destroy() override { log_.push_back(tag_ + ":destroy"); }

 private:
  Log& log_;
  std::string tag_;
};

Task wait_next_frame(Log& log) {
  co_await next_frame();
  log.push_back("task:next_frame");
}

Task wait_end_of_frame(Log& log) {
  co_await end_of_frame();
  log.push_back("task:end_of_frame");
}

// The tag is taken by value so that it lives in the coroutine frame; a reference to a temporary
// argument would dangle after the first suspension.
Task tick(Log& log, std::string tag) {
  for (;;) {
    co_await next_frame();
    log.push_back(tag + ":tick");
  }
}

TEST(Engine, FrameRunsItsStepsInOrder) {
  Engine e;
  Log log;
  e.screens().add("Next", [&](Object&) { log.push_back("screen:build"); });
  Object& obj = e.scene().create("obj");
  obj.add<Probe>(log, "component");
  Object& doomed = e.scene().create("doomed");
  doomed.add<Probe>(log, "doomed");
  e.add_hook(Stage::BeforeUpdate, [&] { log.push_back("hook:before_update"); });
  e.add_hook(Stage::BeforeEndOfFrame, [&] { log.push_back("hook:before_end_of_frame"); });
  e.start(obj, wait_next_frame(log));
  // With a delay of 0 the call is due within the very next frame, after the tasks waiting for that
  // frame.
  e.after(obj, 0, [&] { log.push_back("delayed call"); });
  e.tweens().value(obj, 0, 1, 1, [&](float) { log.push_back("tween"); });
  e.start(obj, wait_end_of_frame(log));
  // Destruction is deferred: the object still gets its update in the coming frame and goes at the
  // end, before the screen change removes obj.
  doomed.destroy();
  ASSERT_TRUE(e.load("Next"));

  e.frame(kDt);
  EXPECT_EQ(log, (Log{"hook:before_update", "component:update", "doomed:update", "task:next_frame",
                      "delayed call", "tween", "hook:before_end_of_frame", "task:end_of_frame",
                      "doomed:destroy", "component:destroy", "screen:build"}));
}

class Screens : public ::testing::Test {
 protected:
  Screens() {
    e.screens().add("Home",
                    [this](Object& root) { root.create_child("home").add<Probe>(log, "home"); });
    e.screens().add("Gallery", [this](Object& root) {
      root.create_child("gallery").add<Probe>(log, "gallery");
    });
    // The load only takes effect at the end of the frame, so one frame must run before "home" can
    // be found.
    EXPECT_TRUE(e.load("Home"));
    e.frame(kDt);
    Object& music = e.scene().create("music");
    music.add<Probe>(log, "music");
    e.scene().keep_across_screens(music);
    e.start(music, tick(log, "music"));
    e.start(*e.scene().find("home"), tick(log, "home"));
    e.frame(kDt);
    log.clear();
  }
  // Declared before the engine so that it is destroyed after it, since probes and tasks hold
  // references to it.
  Log log;
  Engine e;
};

TEST_F(Screens, LoadReplacesTheScreenAtTheEndOfTheFrame) {
  Weak<Object> home = e.scene().find("home")->weak();
  home->get<Probe>()->on_update = [this] {
    EXPECT_TRUE(e.load("Gallery"));
    EXPECT_EQ(e.current_screen(), "Home");
  };
  e.frame(kDt);
  // The music task was started first and so ticks first; Gallery has no update yet because it
  // replaces Home after the updates.
  EXPECT_EQ(log, (Log{"home:update", "music:update", "music:tick", "home:tick", "home:destroy"}));
  EXPECT_EQ(e.current_screen(), "Gallery");
  EXPECT_TRUE(home.expired());

  log.clear();
  e.frame(kDt);  // the home screen's task ended with it; the kept object's goes on
  EXPECT_EQ(log, (Log{"gallery:update", "music:update", "music:tick"}));
  EXPECT_NE(e.scene().find("music"), nullptr);
  EXPECT_EQ(e.tasks().count(), 1u);
}

TEST_F(Screens, AsyncLoadCompletesInALaterFrame) {
  ScreenLoad pending = e.load_async("Gallery");
  bool seen_pending_in_next_frame = false;
  e.scene().find("music")->get<Probe>()->on_update = [&] {
    // The fixture already ran frames 1 and 2, so frame 4 is the second one run below, the one at
    // whose end the load completes.
    if (e.current_screen() == "Home" && e.clock().frame() == 4)
      seen_pending_in_next_frame = !pending.is_done();
  };
  e.frame(kDt);
  EXPECT_FALSE(pending.is_done());
  EXPECT_EQ(e.current_screen(), "Home");
  e.frame(kDt);
  EXPECT_TRUE(seen_pending_in_next_frame);
  EXPECT_TRUE(pending.is_done());
  EXPECT_FALSE(pending.failed());
  EXPECT_EQ(e.current_screen(), "Gallery");
  EXPECT_NE(e.scene().find("gallery"), nullptr);
}

TEST_F(Screens, LaterRequestReplacesAPendingAsyncLoad) {
  ScreenLoad first = e.load_async("Gallery");
  // Reloading the current screen still supersedes the pending request: its handle fails, yet no
  // engine error is recorded.
  ASSERT_TRUE(e.load("Home"));
  e.frame(kDt);
  e.frame(kDt);
  EXPECT_TRUE(first.failed());
  EXPECT_FALSE(first.is_done());
  EXPECT_EQ(e.current_screen(), "Home");
  EXPECT_FALSE(e.last_error().has_value());
}

TEST_F(Screens, UnknownNameIsAClearErrorAndKeepsTheScreen) {
  Result<void> r = e.load("Main");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "no screen named \"Main\"");
  ScreenLoad async = e.load_async("Category");
  EXPECT_TRUE(async.failed());
  ASSERT_NE(async.error(), nullptr);
  EXPECT_EQ(async.error()->message, "no screen named \"Category\"");
  ASSERT_TRUE(e.last_error().has_value());
  EXPECT_EQ(e.last_error()->message, "no screen named \"Category\"");

  // Two frames are enough for an async load to complete, so Home still being there shows that
  // neither request was queued.
  e.frame(kDt);
  e.frame(kDt);
  EXPECT_EQ(e.current_screen(), "Home");
  EXPECT_NE(e.scene().find("home"), nullptr);
  e.clear_error();
  EXPECT_FALSE(e.last_error().has_value());
}

}  // namespace
}  // namespace engine
