// SPDX-License-Identifier: Apache-2.0
#include "app/share/share_sheet.h"

#include <gtest/gtest.h>

#include "app/share/share_names.h"
#include "engine/ui/rect_transform.h"
#include "tests/unit/app/share/share_rig.h"

namespace tessera {
namespace {

using namespace testing;

// Tests the share sheet on the sharing rig, with share actions recorded instead of run. A share
// goes in through ShareScreenshotWithText(), the sheet rises over some 0.01 s frames, and buttons
// are pressed by invoking their on_click. Checks then read the panel, the recorded requests and
// the toast. Closing has two stages that the tests keep apart: isOpen() turns false at once, while
// the panel stays active until the card has slid away.
struct SheetRig : ShareRig {
  // Shares a 4 x 2 picture and lets the sheet rise.
  void openSheet() {
    const engine::Texture picture = pattern(4, 2);
    sharing->ShareScreenshotWithText(&picture);
    // Longer than the rise, which is over by 0.35 s, so callers find the card at rest.
    seconds(0.4f);
  }
  engine::Text& text(std::string_view path) { return *find(path).get<engine::Text>(); }
  engine::Button& button(std::string_view action) {
    return *find("Canvas/ShareSheet/Panel/Card/Actions/" + std::string(action) + "/Button")
                .get<engine::Button>();
  }
  float cardY() {
    return find("Canvas/ShareSheet/Panel/Card").get<engine::RectTransform>()->anchored_position().y;
  }
};

TEST(ShareSheet, RisesWithThePictureItsSubjectAndText) {
  SheetRig rig;
  EXPECT_FALSE(rig.sheetShows());
  const engine::Texture picture = pattern(4, 2);
  rig.sharing->ShareScreenshotWithText(&picture);
  EXPECT_TRUE(rig.sheetShows());
  const float rest = rig.sheet().cardRestY;
  // Read before a frame has run: the card must already be out of view when the panel turns active,
  // or it would flash at its resting place.
  EXPECT_LT(rig.cardY(), rest - 900) << "the card starts below the window";
  // Part of the way up, between the start and the rest position.
  rig.seconds(0.15f);
  EXPECT_GT(rig.cardY(), rest - 900);
  EXPECT_LT(rig.cardY(), rest);
  rig.seconds(0.2f);
  EXPECT_FLOAT_EQ(rig.cardY(), rest);
  EXPECT_EQ(rig.text("Canvas/ShareSheet/Panel/Card/Subject").text, "Tessera");
  // The text as the sheet lays it out: broken at word boundaries, the address after a '/'.
  EXPECT_EQ(rig.text("Canvas/ShareSheet/Panel/Card/Text").text,
            share::sheetLines(rig.share.offered[0].text, rig.sheet().messageLineChars));
  // Guards the comparison above, which uses the sheet's own line width and so would not notice a
  // width of 0.
  EXPECT_GT(rig.sheet().messageLineChars, 0u);
  const auto& shown = rig.sheet().picture->sprite;
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->texture->width(), 4);
  EXPECT_EQ(shown->texture->height(), 2);
  // The corner farthest from the origin; pattern() gives each pixel its own colour, so a shifted
  // or flipped picture would differ here.
  EXPECT_EQ(shown->texture->get_pixel(3, 1), picture.get_pixel(3, 1));
  EXPECT_FALSE(rig.find("Canvas/ShareSheet/Panel/Card/SaveOriginal").active_self())
      << "no original size to save for this share";
}

TEST(ShareSheet, SaveOriginalSizeIsOfferedWhenGivenAndCallsItOnce) {
  SheetRig rig;
  int saves = 0;
  const engine::Texture picture = pattern(4, 2);
  // The optional callback is what makes the sheet offer the original size.
  rig.sharing->ShareScreenshotWithText(&picture, [&saves] { ++saves; });
  rig.seconds(0.4f);
  engine::Object& original = rig.find("Canvas/ShareSheet/Panel/Card/SaveOriginal");
  ASSERT_TRUE(original.active_in_hierarchy());
  original.get<engine::Button>()->on_click.invoke();
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(rig.sheet().isOpen());
  // Invoked directly, so the press arrives although the sheet is closing; the sheet itself has to
  // ignore it.
  original.get<engine::Button>()->on_click.invoke();  // while it slides away: nothing
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(rig.share.performed.empty()) << "no share action ran";
  rig.seconds(0.4f);
  // Shares without a callback, so the button left active by the first share has to be hidden
  // again.
  rig.openSheet();
  EXPECT_FALSE(original.active_self()) << "the next share without it hides it";
}

TEST(ShareSheet, AnActionThatIsNotThereIsShownOffWithItsReason) {
  SheetRig rig;
  // Set before the sheet opens, because availability is asked for at each opening.
  rig.share.unavailable = {{engine::ShareAction::CopyImage, "needs xclip"}};
  rig.openSheet();
  EXPECT_FALSE(rig.button("CopyImage").interactable);
  EXPECT_EQ(rig.text("Canvas/ShareSheet/Panel/Card/Actions/CopyImage/Reason").text, "needs xclip");
  EXPECT_TRUE(rig.button("Email").interactable);
  EXPECT_EQ(rig.text("Canvas/ShareSheet/Panel/Card/Actions/Email/Reason").text, "");
  // Goes round the disabled button, so choose() itself must refuse an unavailable action, and
  // refusing must leave the sheet open.
  rig.sheet().choose(engine::ShareAction::CopyImage);
  EXPECT_TRUE(rig.share.performed.empty());
  EXPECT_TRUE(rig.sheet().isOpen());
  // The next opening asks again: the tool may have been installed meanwhile.
  rig.share.unavailable.clear();
  rig.sheet().close();
  rig.openSheet();
  EXPECT_TRUE(rig.button("CopyImage").interactable);
}

TEST(ShareSheet, ChoosingAnActionHandsOverTheRequestAndCloses) {
  SheetRig rig;
  rig.openSheet();
  rig.button("Email").on_click.invoke();
  ASSERT_EQ(rig.share.performed.size(), 1u);
  EXPECT_EQ(rig.share.performed[0].action, engine::ShareAction::Email);
  EXPECT_EQ(rig.share.performed[0].request.file, "/data/screenshot.png");
  EXPECT_EQ(rig.share.performed[0].request.subject, "Tessera");
  EXPECT_FALSE(rig.sheet().isOpen());
  // A second action during the slide must not send the same request twice.
  rig.button("ShowInFolder").on_click.invoke();  // while it slides away: nothing
  EXPECT_EQ(rig.share.performed.size(), 1u);
  rig.seconds(0.25f);
  EXPECT_FALSE(rig.sheetShows());
  // The sheet keeps listening for the outcome after it closed.
  const int polls = rig.share.polls;
  // One poll per frame, even with the panel hidden: an action's result may arrive long after the
  // sheet has gone.
  rig.frames(3);
  EXPECT_EQ(rig.share.polls, polls + 3);
}

TEST(ShareSheet, OutcomesAreToldInAToast) {
  SheetRig rig;
  rig.openSheet();
  rig.button("CopyImage").on_click.invoke();
  // Reports success for the action just performed; the toast is read straight after.
  rig.share.settle();
  EXPECT_EQ(rig.toast(), "Picture copied ");
  // Outlasts the toast, so the next check cannot pick up an old message.
  rig.seconds(3.1f);
  EXPECT_EQ(rig.toast(), "");
  rig.openSheet();
  rig.button("Email").on_click.invoke();
  rig.share.settle(engine::fail("xdg-email found no program to use"));
  // A failure names the action and passes on the reason it was given.
  EXPECT_EQ(rig.toast(), "Email failed: xdg-email found no program to use");
  rig.seconds(3.1f);
  rig.openSheet();
  rig.button("ShowInFolder").on_click.invoke();
  rig.share.settle();
  EXPECT_EQ(rig.toast(), "") << "a folder that opened needs no word";
}

TEST(ShareSheet, TheBackdropAndCancelClose) {
  SheetRig rig;
  // Both ways out run on one rig, so the second round also shows that the sheet opens again after
  // a close.
  for (const char* closer :
       {"Canvas/ShareSheet/Panel/Backdrop", "Canvas/ShareSheet/Panel/Card/Cancel"}) {
    rig.openSheet();
    ASSERT_TRUE(rig.sheet().isOpen());
    rig.find(closer).get<engine::Button>()->on_click.invoke();
    EXPECT_FALSE(rig.sheet().isOpen()) << closer;
    rig.seconds(0.25f);
    EXPECT_FALSE(rig.sheetShows()) << closer;
  }
  EXPECT_TRUE(rig.share.performed.empty());
  // The result tells the caller whether a sheet was there to close: false here, true once it is
  // open again.
  EXPECT_FALSE(closeShareSheet()) << "nothing to close";
  rig.openSheet();
  EXPECT_TRUE(closeShareSheet());
}

TEST(ShareSheet, ReopeningWhileItSlidesAwayRisesAgain) {
  SheetRig rig;
  rig.openSheet();
  rig.sheet().close();
  // Still within the slide, which the other tests give 0.25 s to finish, so the closing's hide is
  // pending when the sheet reopens.
  rig.seconds(0.1f);
  rig.openSheet();
  // With the 0.4 s inside openSheet() this makes 0.9 s, well past the moment the old closing would
  // have hidden the panel.
  rig.seconds(0.5f);
  EXPECT_TRUE(rig.sheetShows()) << "the closing's end hid the reopened sheet";
  EXPECT_FLOAT_EQ(rig.cardY(), rig.sheet().cardRestY);
}

}  // namespace
}  // namespace tessera
