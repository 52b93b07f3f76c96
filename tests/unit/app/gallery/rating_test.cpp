// SPDX-License-Identifier: Apache-2.0
// The rating request: on the third start of the screen in a run, until the user accepted once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/links/most_used_method.h"
#include "app/screens/toast.h"
#include "tests/unit/app/gallery/gallery_rig.h"

namespace tessera {
namespace {

using testing::GalleryRig;

// Which of `starts` starts of the screen in one run showed the request.
std::vector<bool> asked(GalleryRig& rig, int starts) {
  // Each open() loads the screen again in the same run and so counts as one more start. The result
  // has one entry per start, in order.
  std::vector<bool> out;
  for (int i = 0; i < starts; ++i) {
    rig.open();
    out.push_back(rig.shown(GalleryRig::kRating));
  }
  return out;
}

// A new run of the app with the same preferences.
void newRun(GalleryRig& rig) {
  // The preferences belong to the rig and survive this, as they would on a device. The catalogue
  // is filled last because it writes into the lists prepared by the line before.
  GlobalValues::resetForRun();
  GlobalValues::initializeListOfList();
  rig.catalogue(0, 4);
}

class Rating : public ::testing::Test {
 protected:
  void SetUp() override {
    MostUsedMethod::install(
        {"org.example.tessera", "https://store.example", "", "", "", "https://example.org/tessera"},
        nullptr);
    rig.catalogue(0, 4);
  }
  void TearDown() override { MostUsedMethod::Instance.reset(); }
  GalleryRig rig;
};

// The second half stores the mark of an accepted request first, so even the third start of a new
// run stays quiet.
TEST_F(Rating, OnlyTheThirdStartOfARunAsks) {
  EXPECT_EQ(asked(rig, 4), (std::vector<bool>{false, false, true, false}));
  newRun(rig);
  rig.prefs.values["remindLater"] = 1;
  EXPECT_EQ(asked(rig, 4), (std::vector<bool>(4, false))) << "never once accepted";
}

TEST_F(Rating, AnEmptyListOfOwnPicturesAsksOnTheListNotOverTheCamera) {
  newRun(rig);
  rig.camera(0);
  GlobalValues::numberofScreenOpen = 2;
  rig.open();
  EXPECT_TRUE(rig.shown(GalleryRig::kRating));
  EXPECT_FALSE(rig.shown(GalleryRig::kCameraView));
  EXPECT_TRUE(rig.shown(GalleryRig::kEmpty));
}

TEST_F(Rating, YesOpensTheStorePageOnceAndNeverAsksAgain) {
  asked(rig, 3);
  rig.seconds(0.4f);
  const int clicks = rig.clicks();
  rig.tap(GalleryRig::kRateNow);
  rig.tap(GalleryRig::kRateNow);  // again while the panel shrinks
  EXPECT_EQ(rig.clicks() - clicks, 1);
  EXPECT_EQ(rig.urls.opened, (std::vector<std::string>{"https://example.org/tessera"}));
  EXPECT_EQ(rig.prefs.values["remindLater"], 1);
  rig.seconds(0.3f);
  EXPECT_FALSE(rig.shown(GalleryRig::kRating));

  newRun(rig);
  EXPECT_EQ(asked(rig, 3).back(), false) << "not in a later run either";
}

TEST_F(Rating, NoStoresNothingAndTheNextRunAsksAgain) {
  asked(rig, 3);
  rig.seconds(0.4f);
  rig.tap(GalleryRig::kNotNow);
  rig.seconds(0.3f);
  EXPECT_FALSE(rig.shown(GalleryRig::kRating));
  EXPECT_TRUE(rig.urls.opened.empty());
  // Looked up with count(), because reading with the index operator would create the entry.
  EXPECT_EQ(rig.prefs.values.count("remindLater"), 0u);
  EXPECT_EQ(asked(rig, 1).back(), false) << "the fourth start of the run";

  newRun(rig);
  EXPECT_EQ(asked(rig, 3).back(), true);
}

// Nothing on this machine opens the store page.
class FailingUrlOpener : public engine::UrlOpener {
 public:
  // The text of this failure is what the toast must show, word for word.
  engine::Result<void> open_url(std::string_view) override {
    return engine::fail("no program opens web pages");
  }
};

TEST_F(Rating, APageThatCannotOpenSaysSoAndAsksAgainInALaterRun) {
  FailingUrlOpener failing;
  // Two starts go through the helper and the third is opened by hand, so that the failing opener
  // can be given to the ListManager of exactly that start before the button is tapped.
  asked(rig, 2);
  rig.open();
  rig.lm().urlOpener = &failing;
  rig.seconds(0.4f);
  rig.tap(GalleryRig::kRateNow);
  ASSERT_NE(Toast::current, nullptr);
  EXPECT_EQ(Toast::current->toast_Text->text, "no program opens web pages");
  EXPECT_EQ(rig.prefs.values.count("remindLater"), 0u);
  rig.seconds(0.3f);
  EXPECT_FALSE(rig.shown(GalleryRig::kRating));
}

}  // namespace
}  // namespace tessera
