// SPDX-License-Identifier: Apache-2.0
// Sharing the board's picture and saving it to the photo gallery.
#include <gtest/gtest.h>

#include "app/catalogue/global_values.h"
#include "app/share/export_size.h"
#include "app/share/share_sheet.h"
#include "app/share/share_updated.h"
#include "board_rig.h"
#include "engine/ui/canvas_group.h"
#include "tests/unit/app/doubles/platform_doubles.h"
#include "tests/unit/app/doubles/share_doubles.h"

namespace tessera::testing {
namespace {

using engine::PermissionState;

// The board with recorded sharing, gallery and permissions.
struct ShareBoard {
  BoardRig rig{fourColours()};
  RecordingShare share;
  RecordingGallery gallery;
  // Built from the rig's storage, so it has to be declared after the rig: members are initialised
  // in the order of declaration.
  RecordingScreen screen{rig.storage};
  FixedClock clock;
  ScriptedPermissions permissions;

  ShareBoard() {
    GlobalValues::initializeListOfList();
    // The list needs an entry for the board's picture, since making the shared picture puts its
    // thumbnail into listofList[0][0].
    GlobalValues::listofList[0].resize(1);
    rig.open();
    // The services are pointers to this object's own members, so a ShareBoard must stay where it
    // was built: a copy's board would still report to the original's recorders.
    const ShareServices services{&rig.storage, &share,       &gallery, &screen,
                                 &clock,       &permissions, "Tessera"};
    rig.gm->sharing = services;
    ShareUpdated* sharing = ShareUpdated::instance;
    // A constructor cannot use the ASSERT macros, which return from the function, so a missing
    // component is reported here and the next line leaves before it is dereferenced.
    EXPECT_NE(sharing, nullptr) << "the board has no sharing component";
    if (!sharing) return;
    // The board, the sharing component and its sheet each get their services separately. All are
    // given the same doubles, so a test sees a save or share whichever of them made it.
    sharing->services = services;
    sharing->sheet->service = &share;
    sharing->sheet->storage = &rig.storage;
  }
  int clicks() const { return rig.audio.count("Sounds/click"); }
  std::string toast() {
    engine::Object* t = rig.find("UI/Toast");
    // Visibility decides, not the text: a toast that has faded out counts as no message even if
    // its last words are still in the label.
    const bool shown = t && t->get<engine::CanvasGroup>()->alpha > 0;
    return shown ? rig.find("UI/Toast/Message")->get<engine::Text>()->text : "";
  }
  // The combined picture the board would make now: painted cells in colour, others grey.
  engine::Texture combined() const {
    engine::Texture t(rig.art.width(), rig.art.height());
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) {
        // Unpainted numbered cells are transparent and fall back to the grey picture. Unnumbered
        // cells are opaque white in the colour layer, so they stay white here.
        const engine::Color c = rig.colorAt(x, y);
        t.set_pixel(x, y, c.a > 0.5f ? c : rig.gm->greyTexture2D->get_pixel(x, y));
      }
    return t;
  }
};

// `got` is `small` scaled up by `scale`: each pixel a block of its own colour.
void expectBlocks(const engine::Texture& got, const engine::Texture& small, int scale) {
  // The sizes come first so that the loop does not read outside either texture. A failed ASSERT
  // ends just this helper; the calling test goes on.
  ASSERT_EQ(got.width(), small.width() * scale);
  ASSERT_EQ(got.height(), small.height() * scale);
  // Integer division finds the source pixel: at scale 171, columns 0 to 170 read column 0 and 171
  // starts column 1. Any blending at an edge would differ from both and fail.
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x)
      ASSERT_EQ(got.get_pixel(x, y), small.get_pixel(x / scale, y / scale)) << x << "," << y;
}

void expectSame(const engine::Texture& got, const engine::Texture& want) {
  ASSERT_EQ(got.width(), want.width());
  ASSERT_EQ(got.height(), want.height());
  for (int y = 0; y < want.height(); ++y)
    for (int x = 0; x < want.width(); ++x)
      ASSERT_EQ(got.get_pixel(x, y), want.get_pixel(x, y)) << x << "," << y;
}

TEST(GameManagerShare, SharesTheCombinedPictureScaledUpWithHardEdges) {
  ShareBoard b;
  b.rig.tap(0, 0);
  b.rig.tap(1, 0);
  // Taken after the taps, so that just the click of share() is counted.
  const int before = b.clicks();
  b.rig.gm->share();
  EXPECT_EQ(b.clicks() - before, 1);
  // No frame has run since share(), so the picture must have been made and offered within the call
  // itself.
  ASSERT_EQ(b.share.offered.size(), 1u) << "the sheet opens at once";
  EXPECT_EQ(b.share.offered[0].file, "/data/screenshot.png");
  EXPECT_EQ(b.share.offered[0].subject, "Tessera");
  EXPECT_TRUE(b.share.offered[0].text.starts_with("Creativity Takes Courage. \n"));
  const engine::Texture shared = decoded(b.rig.storage.files["/data/screenshot.png"]);
  // 6 x 4 cells: 171 pixels a cell brings the longer side to 1026.
  EXPECT_EQ(shared.width(), 1026);
  // The same 171 pixels for the 4 rows, which keeps the cells square.
  EXPECT_EQ(shared.height(), 684);
  expectBlocks(shared, b.combined(), 171);
  EXPECT_EQ(shared.get_pixel(0, 0), kRed);
  // Making it refreshed the picture's list thumbnail in memory.
  const auto& thumb = GlobalValues::listofList[0][0].texture;
  ASSERT_TRUE(thumb);
  expectSame(*thumb, b.combined());
  // The sheet's panel is looked at after 0.4 s, which leaves time for it to open.
  b.rig.seconds(0.4f);
  EXPECT_TRUE(b.rig.find("UI/ShareSheet/Panel")->active_self());
}

struct Branch {
  PermissionState state;
  bool answer;  // the user's answer when asked
  int clicks, saves, settingsOpened;
};

// A granted permission clicks and saves at once. One that may be asked for makes no click and
// saves if the user agrees. A denied one is not asked for again: the settings are opened instead.
TEST(GameManagerShare, SavingAsksForThePermissionFirst) {
  const Branch branches[] = {{PermissionState::Granted, false, 1, 1, 0},
                             {PermissionState::MayAsk, true, 0, 1, 0},
                             {PermissionState::MayAsk, false, 0, 0, 0},
                             {PermissionState::Denied, false, 0, 0, 1}};
  for (const Branch& c : branches) {
    ShareBoard b;
    b.permissions.current = c.state;
    b.rig.tap(0, 0);
    const int before = b.clicks();
    b.rig.gm->savetoGallery();
    // The request must be out and the gallery still empty before the answer is given, or the
    // picture would have been saved without leave.
    if (c.state == PermissionState::MayAsk) {
      ASSERT_EQ(b.permissions.requested,
                (std::vector<std::string>{"android.permission.WRITE_EXTERNAL_STORAGE"}));
      EXPECT_TRUE(b.gallery.saved.empty()) << "saved before the answer";
      b.permissions.answer(c.answer);
    }
    b.rig.frame();
    const auto describe = ::testing::Message() << int(c.state) << " answer " << c.answer;
    EXPECT_EQ(b.clicks() - before, c.clicks) << describe;
    ASSERT_EQ(static_cast<int>(b.gallery.saved.size()), c.saves) << describe;
    EXPECT_EQ(b.permissions.settingsOpened, c.settingsOpened) << describe;
    EXPECT_EQ(b.toast(), c.saves ? "Saved to Gallery " : "") << describe;
    // The branches without a save have no saved[0] to look at and end here.
    if (!c.saves) continue;
    EXPECT_EQ(b.gallery.saved[0].album, "Tessera");
    EXPECT_EQ(b.gallery.saved[0].fileName, "Tessera_2021-03-04_15-20-05.png");
    expectBlocks(b.gallery.saved[0].picture, b.combined(), share::exportScale(6, 4));
    // 1.45 s falls just short of the toast's 1.5 s and the further 0.1 s passes it, so the two
    // checks enclose the moment it goes.
    b.rig.seconds(1.45f);
    EXPECT_EQ(b.toast(), "Saved to Gallery ") << "shown for 1.5 s";
    b.rig.seconds(0.1f);
    EXPECT_EQ(b.toast(), "");
  }
}

TEST(GameManagerShare, TheShareSheetSavesTheOriginalSizeThroughThePermission) {
  // Both ways to a permitted save are tried; the sheet must close at the press in either, even
  // while the question is still open.
  for (const PermissionState state : {PermissionState::Granted, PermissionState::MayAsk}) {
    ShareBoard b;
    b.permissions.current = state;
    b.rig.tap(0, 0);
    b.rig.gm->share();
    b.rig.seconds(0.4f);
    engine::Object* original = b.rig.find("UI/ShareSheet/Panel/Card/SaveOriginal");
    ASSERT_NE(original, nullptr);
    ASSERT_TRUE(original->active_in_hierarchy()) << "offered for the board's picture";
    original->get<engine::Button>()->on_click.invoke();
    EXPECT_FALSE(shareSheetOpen()) << "the sheet closes";
    if (state == PermissionState::MayAsk) {
      EXPECT_TRUE(b.gallery.saved.empty()) << "saved before the answer";
      b.permissions.answer(true);
    }
    b.rig.frame();
    ASSERT_EQ(b.gallery.saved.size(), 1u) << int(state);
    // 6 x 4 pixels, unlike savetoGallery(), whose picture is scaled up.
    expectSame(b.gallery.saved[0].picture, b.combined());  // one pixel a cell
    EXPECT_EQ(b.toast(), "Saved to Gallery ");
  }
}

TEST(GameManagerShare, OnlyAGrantedSaveIsConfirmedAndAFailedOneIsTold) {
  ShareBoard b;
  // Here it is the gallery that answers Denied: the request reaches it and is recorded, yet no
  // success may be announced.
  b.gallery.answer = PermissionState::Denied;
  b.rig.gm->savetoGallery();
  EXPECT_EQ(b.gallery.saved.size(), 1u);
  EXPECT_EQ(b.toast(), "");
  b.gallery.failure = "no space left on device";
  b.rig.gm->savetoGallery();
  EXPECT_EQ(b.toast(), "Could not save to Gallery ");
  // Two saves in one second ask for the same name: never overwriting is the gallery's part.
  b.gallery.failure.reset();
  b.gallery.answer = PermissionState::Granted;
  b.rig.gm->savetoGallery();
  b.rig.gm->savetoGallery();
  // One from the refused save and two from the last pair; the failed save left no record. So
  // entries 1 and 2 are the pair made at the same clock time.
  ASSERT_EQ(b.gallery.saved.size(), 3u);
  EXPECT_EQ(b.gallery.saved[1].fileName, b.gallery.saved[2].fileName);
}

TEST(GameManagerShare, TheOpenSheetKeepsKeysFromTheBoardAndTheBackKeyClosesOnlyIt) {
  ShareBoard b;
  b.rig.gm->share();
  b.rig.seconds(0.4f);
  ASSERT_TRUE(shareSheetOpen());
  // The camera's size is the zoom, so an unchanged value after the Plus key shows that the board
  // did not get the key.
  const float size = b.rig.gm->mainCamera->orthographic_size;
  b.rig.engine.input().key(engine::Key::Plus);
  b.rig.frame();
  EXPECT_EQ(b.rig.gm->mainCamera->orthographic_size, size) << "no zoom under the sheet";
  b.rig.engine.input().back();
  b.rig.frame();
  EXPECT_FALSE(shareSheetOpen());
  // Without the sheet taking it, the same key could have left the board, so the screen is checked
  // as well.
  EXPECT_EQ(b.rig.engine.current_screen(), "Main") << "the back key closed the sheet only";
}

}  // namespace
}  // namespace tessera::testing
