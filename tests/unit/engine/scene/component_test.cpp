#include "engine/scene/component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Writes every hook it receives, tagged with its name, into a shared log.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}

 protected:
  void start() override { log_.push_back(tag_ + ":start"); }
  void update() override { log_.push_back(tag_ + ":update"); }
  void on_enable() override { log_.push_back(tag_ + ":enable"); }
  void on_disable() override { log_.push_back(tag_ + ":disable"); }
  void on_destroy() override { log_.push_back(tag_ + ":destroy"); }

 private:
  std::vector<std::string>& log_;
  std::string tag_;
};

using Log = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  Log take() { return std::exchange(log, {}); }
  Log log;
  Scene scene;
};

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdate) {
  scene.create("a").add<Recorder>(log, "a");
  EXPECT_EQ(take(), (Log{"a:enable"}));
  scene.update_components();
  scene.update_components();
  EXPECT_EQ(take(), (Log{"a:start", "a:update", "a:update"}));
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdatesAndStartsWhenEnabled) {
  auto& r = scene.create("a").add<Recorder>(log, "a");
  r.set_enabled(false);
  take();
  scene.update_components();
  EXPECT_TRUE(take().empty());
  EXPECT_FALSE(r.started());

  r.set_enabled(true);
  scene.update_components();
  EXPECT_EQ(take(), (Log{"a:enable", "a:start", "a:update"}));
}

TEST_F(Lifecycle, ActivityOfTheObjectAndItsAncestorsDrivesTheHooks) {
  Object& parent = scene.create("parent");
  parent.add<Recorder>(log, "p");
  Object& child = parent.create_child("child");
  child.add<Recorder>(log, "c");
  Object& off = parent.create_child("off");
  off.set_active(false);
  off.add<Recorder>(log, "off");
  take();

  parent.set_active(false);
  EXPECT_EQ(take(), (Log{"p:disable", "c:disable"}));
  scene.update_components();
  EXPECT_TRUE(take().empty());

  child.set_active(false);
  parent.set_active(true);
  EXPECT_EQ(take(), (Log{"p:enable"}));
  child.set_active(true);
  EXPECT_EQ(take(), (Log{"c:enable"}));

  // Moving under an inactive parent deactivates it like set_active would.
  child.set_parent(off, Keep::Local);
  EXPECT_EQ(take(), (Log{"c:disable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredAndTakesTheSubtree) {
  Object& parent = scene.create("parent");
  parent.add<Recorder>(log, "p");
  parent.create_child("child").add<Recorder>(log, "c");
  Weak<Object> child = parent.child(0)->weak();
  take();

  parent.destroy();
  scene.update_components();  // still there until the flush
  EXPECT_EQ(take(), (Log{"p:start", "p:update", "c:start", "c:update"}));

  scene.flush_destroyed();
  EXPECT_EQ(take(), (Log{"c:disable", "c:destroy", "p:disable", "p:destroy"}));
  EXPECT_TRUE(child.expired());
  EXPECT_EQ(scene.root().child_count(), 0u);
}

// Handles taken at different times share one lifetime: each stays valid while its target
// lives, all expire with it, and a later object at the same address (the pool hands freed
// blocks straight back) is never reached through them.
TEST_F(Lifecycle, WeakHandlesTakenAtAnyTimeExpireTogetherAndOnlyWithTheirTarget) {
  Object& first = scene.create("first");
  auto& recorder = first.add<Recorder>(log, "r");
  Weak<Object> early = first.weak();
  Weak<Recorder> earlyComponent = recorder.weak_as(&recorder);
  scene.update_components();  // the frame's pass takes handles to every component too
  Weak<Object> late = first.weak();
  Weak<Recorder> lateComponent = recorder.weak_as(&recorder);
  EXPECT_EQ(early.get(), &first);
  EXPECT_EQ(late.get(), &first);
  EXPECT_EQ(earlyComponent.get(), &recorder);
  EXPECT_EQ(lateComponent.get(), &recorder);

  first.destroy();
  scene.flush_destroyed();
  for (const auto* handle : {&early, &late}) EXPECT_TRUE(handle->expired());
  EXPECT_TRUE(earlyComponent.expired());
  EXPECT_TRUE(lateComponent.expired());

  Object& next = scene.create("next");
  next.add<Recorder>(log, "n");
  // Whether or not it took the same block, the old handles must not see the new object.
  EXPECT_EQ(early.get(), nullptr);
  EXPECT_EQ(late.get(), nullptr);
  EXPECT_EQ(next.weak().get(), &next);
}

TEST_F(Lifecycle, InactiveObjectIsDestroyedWithoutDisableHook) {
  Object& parent = scene.create("parent");
  parent.set_active(false);
  parent.create_child("child").add<Recorder>(log, "c");
  take();
  parent.destroy();
  scene.flush_destroyed();
  EXPECT_EQ(take(), (Log{"c:destroy"}));
}

// A component made during an update pass starts in the next pass, not halfway through this one.
class Spawner : public Component {
 public:
  explicit Spawner(Log& log) : log_(log) {}

 protected:
  void update() override {
    if (!spawned_) object().create_child("late").add<Recorder>(log_, "late");
    spawned_ = true;
  }

 private:
  Log& log_;
  bool spawned_ = false;
};

TEST_F(Lifecycle, ComponentsMadeDuringAPassStartInTheNext) {
  scene.create("s").add<Spawner>(log);
  scene.update_components();
  EXPECT_EQ(take(), (Log{"late:enable"}));
  scene.update_components();
  EXPECT_EQ(take(), (Log{"late:start", "late:update"}));
}

TEST_F(Lifecycle, KeptObjectsSurviveClearingTheScreen) {
  Object& music = scene.create("music");
  music.add<Recorder>(log, "m");
  music.set_local_position({3, 4, 0});
  scene.create("board").add<Recorder>(log, "b");
  scene.keep_across_screens(music);
  take();

  scene.clear_screen();
  EXPECT_EQ(take(), (Log{"b:disable", "b:destroy"}));
  EXPECT_EQ(scene.find("music"), &music);
  EXPECT_EQ(music.position(), (Vec3{3, 4, 0}));
  EXPECT_EQ(scene.find("board"), nullptr);
}

}  // namespace
}  // namespace engine
