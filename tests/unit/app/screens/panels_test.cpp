// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <algorithm>

#include "app/screens/animation_manager.h"
#include "app/screens/tutorial_panel.h"
#include "app/screens/video_tutorial.h"
#include "engine/runtime/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"

namespace tessera {
namespace {

// Records the calls a tutorial makes on its video.
class FakeVideo : public engine::VideoPlayer {
 public:
  engine::Result<void> open(const std::filesystem::path&) override { return {}; }
  bool is_open() const override { return true; }
  // Counting the calls lets a test tell a video started again from one that simply kept playing.
  void play() override {
    playing = true;
    ++plays;
  }
  void stop() override { playing = false; }
  bool is_playing() const override { return playing; }
  void set_looping(bool) override {}
  // Sums the time handed over, so a test can see that the panel really drives its video.
  bool advance(double dt) override {
    played += dt;
    return true;
  }
  const std::shared_ptr<engine::Texture>& frame() const override { return texture; }

  bool playing = false;
  int plays = 0;
  double played = 0;
  // One texture for the player's whole life, so tests can compare pointers to see whose frame is
  // shown.
  std::shared_ptr<engine::Texture> texture = std::make_shared<engine::Texture>();
};

// A hidden tutorial panel whose content sits at scale 0, stepped in 0.05 s frames.
struct Rig {
  // The references below point into this engine's scene and are initialised in declaration order,
  // so the engine has to come first.
  engine::Engine engine;
  engine::Object& panel = engine.scene().create("Tutorial");
  engine::Object& content = panel.create_child("Content");
  VideoTutorial& tutorial = panel.add<VideoTutorial>();
  // Not owned: the tutorial holds the player, and this pointer is good only as long as it does.
  FakeVideo* video = nullptr;

  Rig() {
    auto owned = std::make_unique<FakeVideo>();
    // Taken before the move, which leaves owned empty.
    video = owned.get();
    tutorial.videoPlayer = std::move(owned);
    // Scale 0 and inactive is the closed state, the same one a finished close leaves behind.
    content.set_local_scale({0, 0, 0});
    panel.set_active(false);
  }
  // Steps `seconds` of frames; returns the largest content scale seen.
  float run(float seconds) {
    float most = 0;
    // Adding 0.5 rounds to the nearest frame count. 0.35 / 0.05 may land just under 7 in floating
    // point, and plain truncation would then run 6 frames.
    for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) {
      engine.frame(0.05f);
      // Sampled after each frame because the overshoot is gone again by the time the tween ends.
      most = std::max(most, content.local_scale().x);
    }
    return most;
  }
};

TEST(Panels, OpeningGrowsTheContentWithAnOvershootAndPlaysTheVideo) {
  Rig rig;
  rig.tutorial.openingTutorialPanel();
  EXPECT_TRUE(rig.panel.active_self());
  EXPECT_TRUE(rig.video->playing);
  const float most = rig.run(0.35f);
  EXPECT_GT(most, 1.0f) << "the spring overshoots";
  EXPECT_EQ(rig.content.local_scale(), (engine::Vec3{1, 1, 1})) << "and settles on 1";
  // Seven frames of 0.05 s add up to 0.35, so the bound holds when each of them advances the
  // video.
  EXPECT_GT(rig.video->played, 0.3) << "the video advances while the panel shows";
}

TEST(Panels, ARepeatedIdenticalOpenDoesNotRestartTheTween) {
  Rig rig;
  rig.tutorial.openingTutorialPanel();
  rig.run(0.15f);
  // Asks the animation manager directly, 0.15 s into the growth, for the very animation that is
  // already running.
  rig.tutorial.animationManager->panelOpenAnimation(rig.panel);
  rig.run(0.2f);  // 0.35 s from the first request: a restarted tween would still be moving
  EXPECT_EQ(rig.content.local_scale(), (engine::Vec3{1, 1, 1}));
}

TEST(Panels, ClosingShrinksThenHides) {
  Rig rig;
  rig.tutorial.openingTutorialPanel();
  rig.run(0.4f);
  rig.tutorial.closeTutorialPanel();
  EXPECT_FALSE(rig.video->playing);
  // Two frames: far enough in for the scale to have dropped, too early for the hide that ends the
  // close.
  rig.run(0.1f);
  EXPECT_TRUE(rig.panel.active_self()) << "visible while it shrinks";
  EXPECT_LT(rig.content.local_scale().x, 1.0f);
  rig.run(0.2f);
  EXPECT_FALSE(rig.panel.active_self());
  EXPECT_EQ(rig.content.local_scale(), (engine::Vec3{0, 0, 0})) << "ready to grow next time";
}

TEST(Panels, ReopeningWhileClosingCancelsTheClose) {
  Rig rig;
  rig.tutorial.openingTutorialPanel();
  rig.run(0.4f);
  rig.tutorial.closeTutorialPanel();
  // Leaves the close half done, with its hide still to come.
  rig.run(0.1f);
  rig.tutorial.openingTutorialPanel();
  // Much longer than either tween, so a hide left over from the close would have struck by now.
  rig.run(1.0f);
  EXPECT_TRUE(rig.panel.active_self()) << "the close's completion never ran";
  EXPECT_EQ(rig.content.local_scale(), (engine::Vec3{1, 1, 1}));
  // Closing stopped the video, so the second opening has to start it again.
  EXPECT_EQ(rig.video->plays, 2);
}

TEST(Panels, ClosingAtOnceAfterOpeningHidesAfterTheClose) {
  Rig rig;
  rig.tutorial.openingTutorialPanel();
  // No frame has run since the opening, so the content is still at scale 0. The close must win
  // over the opening yet take its usual time: the panel is still active after 0.1 s and hidden
  // after 0.3 s.
  rig.tutorial.closeTutorialPanel();
  rig.run(0.1f);
  EXPECT_TRUE(rig.panel.active_self());
  rig.run(0.2f);
  EXPECT_FALSE(rig.panel.active_self());
  EXPECT_EQ(rig.content.local_scale(), (engine::Vec3{0, 0, 0}));
}

TEST(TutorialPanel, MakesItsPlayerWhenFirstOpenedShowsItsFrameAndWorksWithoutAVideo) {
  engine::Engine engine;
  engine::Object& canvas = engine.scene().create("Canvas");
  FakeVideo* made = nullptr;
  int makes = 0;
  // The template gets a function that makes the player instead of a player, so the test can see
  // when, and how often, one is asked for.
  engine::Object& panel = tutorialPanelTemplate({nullptr,
                                                 [&] {
                                                   ++makes;
                                                   auto v = std::make_unique<FakeVideo>();
                                                   // Kept for the checks below; ownership goes to the
                                                   // caller with the return.
                                                   made = v.get();
                                                   return v;
                                                 }})
                              .instantiate(canvas);
  EXPECT_FALSE(panel.active_self());
  EXPECT_EQ(makes, 0) << "no player (nor its decoder) until the panel opens";
  EXPECT_EQ(panel.child(0)->local_scale(), (engine::Vec3{0, 0, 0}));
  auto* tutorial = panel.get<VideoTutorial>();
  tutorial->openingTutorialPanel();
  ASSERT_NE(made, nullptr);
  // Compares pointers, so the image must show the player's own frame texture and not a copy of it.
  EXPECT_EQ(panel.find("Content/Video")->get<engine::RawImage>()->texture, made->texture);
  EXPECT_TRUE(made->playing);
  tutorial->closeTutorialPanel();
  // 0.5 s, more than the close needs, so the next opening starts from a hidden panel.
  for (int i = 0; i < 10; ++i) engine.frame(0.05f);
  tutorial->openingTutorialPanel();
  EXPECT_EQ(makes, 1) << "opened again, the same player plays again";
  EXPECT_EQ(made->plays, 2);

  int refused = 0;
  engine::Object& unmade =
      makeTutorialPanel(canvas, {nullptr, [&]() -> std::unique_ptr<engine::VideoPlayer> {
                                   ++refused;
                                   return nullptr;
                                 }});
  // Opened twice with no close between; the second opening must not ask the maker again after it
  // returned null.
  for (int i = 0; i < 2; ++i) unmade.get<VideoTutorial>()->openingTutorialPanel();
  EXPECT_EQ(refused, 1) << "a player that cannot be made is asked for once";
  EXPECT_EQ(unmade.find("Content/Video")->get<engine::RawImage>()->texture, nullptr);

  // Without a maker the panel must still open and close like the others.
  engine::Object& bare = makeTutorialPanel(canvas, {});  // no player at all
  auto* bareTutorial = bare.get<VideoTutorial>();
  bareTutorial->openingTutorialPanel();
  for (int i = 0; i < 10; ++i) engine.frame(0.05f);
  bareTutorial->closeTutorialPanel();
  for (int i = 0; i < 10; ++i) engine.frame(0.05f);
  EXPECT_FALSE(bare.active_self());
}

// The title: three fill images, then the icon.
struct TitleRig {
  // Declaration order matters here too: the icon's initialiser below uses title and fills images,
  // so both must be initialised before it. Were images declared later, its own initialiser would
  // set the pointers back to null.
  engine::Engine engine;
  engine::Object& screen = engine.scene().create("Home");
  engine::Object& title = screen.create_child("title");
  engine::Image* images[3] = {};
  engine::Object& icon = [this]() -> engine::Object& {
    for (int i = 0; i < 3; ++i) {
      images[i] = &title.create_child("letters").add<engine::Image>();
      images[i]->type = engine::ImageType::Filled;
      images[i]->set_fill_amount(0);
    }
    // Created after the three images, so it is the title's last child.
    engine::Object& o = title.create_child("icon");
    o.set_local_scale({0, 0, 0});
    return o;
  }();

  // The title is set before the first frame is stepped, so the animation has its target from the
  // start.
  TitleRig() { screen.add<AnimationManager>().title = &title; }
};

TEST(TitleAnimation, ImagesFillInTurnThenTheIconPopsInOnce) {
  TitleRig rig;
  for (int i = 0; i < 5; ++i) rig.engine.frame(0.1f);
  EXPECT_LT(rig.images[0]->fill_amount(), 1.0f);
  rig.engine.frame(0.1f);  // sixth frame: image 0 full, image 1 starts in the same frame
  EXPECT_EQ(rig.images[0]->fill_amount(), 1.0f);
  // The share one 0.1 s frame adds to an empty image. Reading it here proves that image 1 began in
  // the frame that filled image 0, not one frame later.
  EXPECT_NEAR(rig.images[1]->fill_amount(), 0.19f, 1e-5f);
  EXPECT_EQ(rig.images[2]->fill_amount(), 0.0f);
  EXPECT_EQ(rig.icon.local_scale().x, 0.0f);

  // Starts at 6 for the frames already stepped above.
  int frames = 6;
  // The limit of 40 ends the loop if the last image does not fill; the ASSERT after it then
  // reports that.
  while (rig.images[2]->fill_amount() < 1 && frames < 40) {
    rig.engine.frame(0.1f);
    ++frames;
  }
  ASSERT_EQ(rig.images[2]->fill_amount(), 1.0f);
  // Image 0 takes frames 1 to 6, image 1 frames 6 to 11 and image 2 frames 11 to 16. The two
  // shared frames make it 16 instead of 18.
  EXPECT_EQ(frames, 16) << "6 frames each, each image starting in the frame the one before fills";
  // Requested every frame from here on; the icon still grows once, in 1 s.
  float most = 0;
  // 1.2 s, a little over the icon's growth, so both the overshoot and the final size are seen.
  for (int i = 0; i < 12; ++i) {
    rig.engine.frame(0.1f);
    most = std::max(most, rig.icon.local_scale().x);
  }
  EXPECT_GT(most, 1.0f) << "elastic overshoot";
  EXPECT_EQ(rig.icon.local_scale(), (engine::Vec3{1, 1, 1}));
  // A growth started again by the repeated requests would show up here as a scale other than 1.
  for (int i = 0; i < 5; ++i) rig.engine.frame(0.1f);
  EXPECT_EQ(rig.icon.local_scale(), (engine::Vec3{1, 1, 1})) << "stays at full size";
}

}  // namespace
}  // namespace tessera
