// SPDX-License-Identifier: Apache-2.0
#include "engine/scene/component.h"

#include <gtest/gtest.h>

#include <functional>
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

// Activity in the hierarchy is kept on each object rather than worked out by walking up; after
// every kind of change it must still say what the walk says, for every object of the tree.
TEST_F(Lifecycle, KeptActivityAgreesWithTheAncestorsAfterEveryChange) {
  Object& a = scene.create("a");
  Object& b = a.create_child("b");
  Object& c = b.create_child("c");
  Object& off = a.create_child("off");
  off.set_active(false);
  Object& d = off.create_child("d");
  Object& other = scene.create("other");
  const auto walked = [](const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
      if (!p->active_self()) return false;
    return true;
  };
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  Object* made = nullptr;
  const std::vector<Step> steps = {
      {"a off", [&] { a.set_active(false); }},
      {"a child made while a is off", [&] { made = &b.create_child("made"); }},
      {"a on", [&] { a.set_active(true); }},
      {"c under an inactive parent", [&] { c.set_parent(off, Keep::Local); }},
      {"that parent on", [&] { off.set_active(true); }},
      {"d off, then its parent off and on",
       [&] {
         d.set_active(false);
         off.set_active(false);
         off.set_active(true);
       }},
      {"a subtree moved to another root", [&] { b.set_parent(other, Keep::World); }},
      {"that root off", [&] { other.set_active(false); }},
      {"moved back while its root is off", [&] { b.set_parent(a, Keep::Local); }},
  };
  for (const Step& step : steps) {
    step.change();
    for (const Object* o : std::vector<const Object*>{&a, &b, &c, &off, &d, &other, made}) {
      if (!o) continue;
      EXPECT_EQ(o->active_in_hierarchy(), walked(*o)) << step.what << ": " << o->name();
    }
  }
  EXPECT_FALSE(d.active_in_hierarchy()) << "inactive itself whatever its parents do";
}

// A component whose hook looks at a descendant sees the tree as it is after the change.
class ChildWatcher : public Component {
 public:
  explicit ChildWatcher(std::vector<bool>& seen) : seen_(seen) {}

 protected:
  void on_enable() override { seen_.push_back(object().child(0)->active_in_hierarchy()); }
  void on_disable() override { seen_.push_back(object().child(0)->active_in_hierarchy()); }

 private:
  std::vector<bool>& seen_;
};

TEST_F(Lifecycle, HooksSeeTheWholeTreeChangedAlready) {
  Object& parent = scene.create("parent");
  parent.create_child("child");
  std::vector<bool> seen;
  parent.add<ChildWatcher>(seen);
  parent.set_active(false);
  parent.set_active(true);
  Object& off = scene.create("off");
  off.set_active(false);
  parent.set_parent(off, Keep::Local);
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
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
