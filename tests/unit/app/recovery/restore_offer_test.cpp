// SPDX-License-Identifier: Apache-2.0
// Home's offer of the paintings the last session could not save.
#include "app/home/restore_offer.h"

#include <gtest/gtest.h>

#include "app/catalogue/global_values.h"
#include "app/screens/ui_kit.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "tests/unit/app/doubles/memory_services.h"
#include "tests/unit/app/recovery/memory_recovery.h"

namespace tessera {
namespace {

using namespace testing;

// Drives the home screen's restore offer against kept work and storage held in memory. A test
// first writes the kept items, and times or files where they matter, then open() loads "Start",
// whose builder hands the offer pointers to both stores, and steps frames until the panel has
// grown. Answers go in through yes() and no(); the effects are read from the panel's text, the
// recovery's map, the count of boards built, GlobalValues and AcceptedRecovery. The last two are
// static, so the rig resets them on both sides of a test.
constexpr float kFrame = 1.0f / 60;
constexpr const char* kPanel = "Canvas/RestorePanel";

// A screen with only the offer on its canvas; the board's screen counts its loads.
struct OfferRig {
  // Declared before the engine so that both stores are destroyed after it: the offer living in the
  // engine's scene holds pointers to them.
  MemoryRecovery recovery;
  MemoryStorage storage;
  engine::Engine engine;
  int boards = 0;

  OfferRig() {
    GlobalValues::resetForRun();
    AcceptedRecovery::name.reset();
    engine.screens().add("Start", [this](engine::Object& root) {
      // Runs when "Start" is loaded, not in this constructor, which is why a test can still fill
      // the stores after creating its rig.
      makeRestoreOffer(kit::screenCanvas(root), &recovery, &storage);
    });
    engine.screens().add("Main", [this](engine::Object&) { ++boards; });
    engine.ui().set_window_size({1080, 1920});
  }
  ~OfferRig() {
    GlobalValues::resetForRun();
    AcceptedRecovery::name.reset();
  }
  void open() {
    // A failed ASSERT returns from open() only; the test that called it goes on.
    ASSERT_TRUE(engine.load("Start").ok());
    frames(40);  // built, started, and the panel grown in
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  // Needs open() first: the offer is looked up in the loaded scene and dereferenced unchecked.
  RestoreOffer& offer() { return *engine.scene().root().get_in_children<RestoreOffer>(); }
  bool shows() { return engine.scene().root().find(kPanel)->active_self(); }
  std::string picture() {
    return engine.scene()
        .root()
        .find("Canvas/RestorePanel/Content/Picture")
        ->get<engine::Text>()
        ->text;
  }
};

TEST(RestoreOffer, NothingKeptNothingOffered) {
  OfferRig rig;
  rig.open();
  EXPECT_FALSE(rig.shows());
}

TEST(RestoreOffer, DiscardRemovesOnePaintingAndOffersTheNext) {
  OfferRig rig;
  rig.recovery.items["List-0-4c.png"] = {1};
  rig.recovery.items["List-9-27c.png"] = {2};
  rig.open();
  ASSERT_TRUE(rig.shows());
  // Names count from 0 and the panel from 1: List-0-4c is category 0, picture index 4, shown as
  // picture 5.
  EXPECT_EQ(rig.picture(), "Animals, picture 5");
  rig.offer().no();
  // Must not count as an answer to List-9-27c, which is next in line but not yet on show.
  rig.offer().no();  // again while the panel shrinks
  EXPECT_EQ(rig.recovery.items.count("List-0-4c.png"), 0u);
  EXPECT_EQ(rig.recovery.items.count("List-9-27c.png"), 1u) << "one answer, one painting";
  // About 0.67 s, enough for the panel to shrink and grow again with the next painting.
  rig.frames(40);
  ASSERT_TRUE(rig.shows());
  EXPECT_EQ(rig.picture(), "Others, picture 28");
  rig.offer().no();
  rig.frames(40);
  EXPECT_FALSE(rig.shows());
  EXPECT_TRUE(rig.recovery.items.empty());
  EXPECT_EQ(rig.boards, 0);
}

TEST(RestoreOffer, RestoreOpensTheCataloguePicturesBoardWithThePaintingAccepted) {
  OfferRig rig;
  rig.recovery.items["List-9-27c.png"] = {1};
  rig.open();
  rig.offer().yes();
  // A second press before the next frame must not load the board twice; boards stays at 1 below.
  rig.offer().yes();
  rig.frames(1);
  EXPECT_EQ(rig.boards, 1);
  EXPECT_FALSE(GlobalValues::isCameraSelected);
  EXPECT_EQ(GlobalValues::currentCategory, 9);
  EXPECT_EQ(GlobalValues::currentModel, 27);
  EXPECT_EQ(AcceptedRecovery::name, "List-9-27c.png");
  EXPECT_EQ(rig.recovery.items.size(), 1u) << "the board removes it once saved";
}

TEST(RestoreOffer, CameraPicturesAreOfferedWhileTheyExistAndFoundInTheirList) {
  OfferRig rig;
  rig.recovery.items["Camera-7c.png"] = {1};  // its photo was deleted since
  rig.recovery.items["Camera-12c.png"] = {2};
  // This file is what makes photo 12 exist. There is none for 7, so Camera-7c is passed over
  // although it is kept too.
  rig.storage.files["Camera/Greyscale/12.png"] = {3};
  GlobalValues::cameraListTrack = {4, 12};
  rig.open();
  ASSERT_TRUE(rig.shows());
  EXPECT_EQ(rig.picture(), "Your photo 12");
  rig.offer().yes();
  rig.frames(1);
  EXPECT_EQ(rig.boards, 1);
  EXPECT_TRUE(GlobalValues::isCameraSelected);
  // The model is the photo's position in cameraListTrack, not its number: 12 sits at index 1 of
  // {4, 12}.
  EXPECT_EQ(GlobalValues::currentModel, 1);
  EXPECT_EQ(GlobalValues::selectedCameraModelIndex, 1);
  EXPECT_EQ(AcceptedRecovery::name, "Camera-12c.png");
  EXPECT_EQ(rig.recovery.items.count("Camera-7c.png"), 1u) << "not offered, not thrown away";
}

TEST(RestoreOffer, APaintingOlderThanItsSavedProgressIsSetAsideNotOffered) {
  OfferRig rig;
  // Painted further and saved after it was kept (a start with --board, say).
  rig.recovery.items["List-0-4c.png"] = {1};
  // Stamped by hand, since writing to items directly bypasses keep(). Kept at 3 and saved at 5,
  // this painting is the older one; the other, kept at 9 and saved at 8, is the newer.
  rig.recovery.times["List-0-4c.png"] = 3;
  rig.storage.files["List/0/4c.png"] = {2};
  rig.storage.times["List/0/4c.png"] = 5;
  // Kept after its progress was saved: offered.
  rig.recovery.items["List-9-27c.png"] = {3};
  rig.recovery.times["List-9-27c.png"] = 9;
  rig.storage.files["List/9/27c.png"] = {4};
  rig.storage.times["List/9/27c.png"] = 8;
  rig.open();
  ASSERT_TRUE(rig.shows());
  EXPECT_EQ(rig.picture(), "Others, picture 28");
  EXPECT_EQ(rig.recovery.asideAs, std::vector<std::string>{"List-0-4c.png.older"});
  EXPECT_EQ(rig.storage.files["List/0/4c.png"], std::vector<uint8_t>{2}) << "untouched";
}

TEST(RestoreOffer, NamesThatAreNoPictureAreNotOffered) {
  OfferRig rig;
  // Shaped like a kept painting's name but matching no picture, while notes.txt lacks even the
  // shape. Both must stay where they are, hence the size of 2 at the end.
  rig.recovery.items["List-10-0c.png"] = {1};
  rig.recovery.items["notes.txt"] = {2};
  rig.open();
  EXPECT_FALSE(rig.shows());
  EXPECT_EQ(rig.recovery.items.size(), 2u);
}

}  // namespace
}  // namespace tessera
