// SPDX-License-Identifier: Apache-2.0
#include "app/share/share_updated.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/links/most_used_method.h"
#include "tests/unit/app/share/share_rig.h"

namespace tessera {
namespace {

using namespace testing;

// Shares pictures through a ShareRig and checks what reaches the share sheet, the storage and the
// screen. A texture passed to ShareScreenshotWithText is written and offered within the call,
// while a null one leaves a capture pending and a task tests for the file until it exists. The rig
// records each side, offered requests, storage log and count of existence tests, so the tests can
// check order and timing as well as results. Instances are global, which is why some tests reset
// them or watch them change.
constexpr const char* kShareFile = "/data/screenshot.png";

TEST(ShareUpdated, ATextureIsSharedInTheSameFrameWithTextAndStoreAddress) {
  LinkSettings settings;
  settings.packageIdentifier = "org.example.app";
  settings.playSite = "https://play.example";
  settings.projectPage = "https://example.org/app";
  MostUsedMethod::install(settings, nullptr);
  ShareRig rig;
  EXPECT_EQ(ShareUpdated::instance, rig.sharing);
  EXPECT_TRUE(rig.sharing->url.empty()) << "the address is set by the first share";
  // The sides differ so that a swap of width and height on the way to the file would show.
  const engine::Texture picture = pattern(5, 3);
  rig.sharing->ShareScreenshotWithText(&picture);
  // No frame has run: the file exists at the first test.
  ASSERT_EQ(rig.share.offered.size(), 1u);
  const engine::ShareRequest& r = rig.share.offered[0];
  EXPECT_EQ(r.file, kShareFile);
  EXPECT_EQ(r.subject, "Tessera");
  // Two addresses are set above, but the text carries the project page, and url keeps the same
  // one.
  EXPECT_EQ(r.text, "Creativity Takes Courage. \nhttps://example.org/app\n");
  EXPECT_EQ(rig.sharing->url, "https://example.org/app");
  const engine::Texture shared = rig.file(kShareFile);
  ASSERT_EQ(shared.width(), 5);
  ASSERT_EQ(shared.height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(shared.get_pixel(x, y), picture.get_pixel(x, y));
  EXPECT_TRUE(rig.sheetShows());
  // This instance is global and does not go with the rig, so it is dropped here to keep these
  // settings out of later tests.
  MostUsedMethod::Instance.reset();
}

TEST(ShareUpdated, EachShareDeletesTheLastShareFileBeforeWritingItsOwn) {
  ShareRig rig;
  const engine::Texture first = pattern(2, 2), second = pattern(3, 3);
  rig.sharing->ShareScreenshotWithText(&first);
  rig.sharing->ShareScreenshotWithText(&second);
  std::vector<std::string> shareFile;
  // Keeps just the log lines about the share file, so other storage traffic cannot disturb the
  // comparison.
  std::copy_if(rig.storage.log.begin(), rig.storage.log.end(), std::back_inserter(shareFile),
               [](const std::string& line) { return line.ends_with(kShareFile); });
  // The first share finds no file and so logs no removal; the second removes the first one's file
  // before it writes.
  EXPECT_EQ(shareFile,
            (std::vector<std::string>{"write /data/screenshot.png", "remove /data/screenshot.png",
                                      "write /data/screenshot.png"}));
  EXPECT_EQ(rig.file(kShareFile).width(), 3);
  EXPECT_EQ(rig.share.offered.size(), 2u);
}

TEST(ShareUpdated, WithoutATextureTheScreenIsCapturedAndTheTaskWaitsForIt) {
  ShareRig rig;
  rig.storage.files[kShareFile] = {1, 2, 3};  // an old share: deleted, so it is not shared again
  // Restarts the count of existence tests, so the numbers below belong to this share.
  rig.storage.tests = 0;
  rig.sharing->ShareScreenshotWithText(nullptr);
  EXPECT_FALSE(rig.storage.files.count(kShareFile));
  EXPECT_EQ(rig.screen.pending, (std::vector<std::string>{kShareFile}));
  const int before = rig.storage.tests;
  // The capture never comes: one test every 0.05 s, for as long as the screen lasts.
  rig.seconds(2.0f);
  EXPECT_TRUE(rig.share.offered.empty());
  // Two seconds at 0.05 s a test make 40; one either way allows for how the frames fall.
  EXPECT_GE(rig.storage.tests - before, 39);
  EXPECT_LE(rig.storage.tests - before, 41);
  // Delivers the pending capture, so the file exists when the next test comes, at most 0.05 s
  // later.
  rig.screen.drawn();
  rig.seconds(0.05f);
  ASSERT_EQ(rig.share.offered.size(), 1u);
  EXPECT_EQ(rig.share.offered[0].file, kShareFile);
  // The task ended with the opening: no more tests.
  const int after = rig.storage.tests;
  // Ten more tests would fit in this half second if the task were still running.
  rig.seconds(0.5f);
  EXPECT_EQ(rig.storage.tests, after);
}

TEST(ShareUpdated, AShareFileThatCannotBeWrittenIsToldAndNothingWaits) {
  ShareRig rig;
  // Makes the write fail, so no file will ever appear; a task waiting for one would test forever.
  rig.storage.full = true;
  const engine::Texture picture = pattern(2, 2);
  rig.sharing->ShareScreenshotWithText(&picture);
  rig.frames(1);
  EXPECT_EQ(rig.toast(), "Could not share, try again ");
  const int before = rig.storage.tests;
  rig.seconds(0.5f);
  // An unchanged count after time enough for ten tests shows that no waiting task was started.
  EXPECT_EQ(rig.storage.tests, before);
  EXPECT_TRUE(rig.share.offered.empty());
}

TEST(ShareUpdated, ScreenshotCapturesAtTheEndOfTheFrameIntoAStampedFile) {
  ShareRig rig;
  // The size 6 x 4 is checked on the saved file below, which ties that file to the screen's
  // content.
  rig.screen.screen = pattern(6, 4);
  rig.sharing->Screenshot();
  EXPECT_EQ(rig.screen.reads, 0) << "read before the frame ended";
  rig.frames(1);
  EXPECT_EQ(rig.screen.reads, 1);
  // The stamp is spelled out, so this relies on the rig giving a fixed time.
  const std::string file = "/data/04-03-2021_15:20:05_screenshot.png";
  ASSERT_TRUE(rig.storage.files.count(file));
  EXPECT_EQ(rig.file(file).width(), 6);
  ASSERT_EQ(rig.share.offered.size(), 1u);
  EXPECT_EQ(rig.share.offered[0].file, file);
  EXPECT_EQ(rig.share.offered[0].subject, "Subject goes here");
  EXPECT_EQ(rig.share.offered[0].text, "Hello world!");
}

TEST(ShareUpdated, ClearSavedScreenShotsLeavesSubfoldersAlone) {
  ShareRig rig;
  for (const char* f :
       {"/data/screenshot.png", "/data/04-03-2021_15:20:05_screenshot.png", "/data/notes.txt",
        "/data/List/3/7c.png", "/data/List/3/7.png", "/data/Camera/Greyscale/0.png"})
    rig.storage.files[f] = {1};
  rig.sharing->Clear_SavedScreenShots();
  std::vector<std::string> left;
  for (const auto& [path, bytes] : rig.storage.files) left.push_back(path);
  // The list is in the order the storage yields its paths, sorted by character: capitals before
  // small letters, and "7.png" before "7c.png". Both screenshots are gone, while notes.txt stays
  // although it lies in the same folder.
  EXPECT_EQ(left, (std::vector<std::string>{"/data/Camera/Greyscale/0.png", "/data/List/3/7.png",
                                            "/data/List/3/7c.png", "/data/notes.txt"}));
}

TEST(ShareUpdated, AShareFileNameThatLeavesTheDataFolderIsNotUsed) {
  ShareRig rig;
  rig.sharing->ScreenshotName = "../outside.png";
  const engine::Texture picture = pattern(2, 2);
  rig.sharing->ShareScreenshotWithText(&picture);
  ASSERT_EQ(rig.share.offered.size(), 1u);
  EXPECT_EQ(rig.share.offered[0].file, kShareFile);
  // A plain name is accepted and placed in the data folder, so the fallback above is due to the
  // path and not to the name being changed.
  rig.sharing->ScreenshotName = "mine.png";
  rig.sharing->ShareScreenshotWithText(&picture);
  EXPECT_EQ(rig.share.offered.back().file, "/data/mine.png");
}

TEST(ShareUpdated, TheInstanceIsTheSharingThatStartedLastAndGoesWithItsScreen) {
  // Held by pointer so that the rig can be destroyed within the test and the instance looked at
  // afterwards.
  auto rig = std::make_unique<ShareRig>();
  EXPECT_EQ(ShareUpdated::instance, rig->sharing);
  rig->sharing->ScreenshotName = "first.png";  // marks the first screen's sharing
  ASSERT_TRUE(rig->engine.load("Sharing").ok());
  rig->frames(2);
  ASSERT_NE(ShareUpdated::instance, nullptr);
  EXPECT_EQ(ShareUpdated::instance, rig->sharing);
  // The default name proves this is a new object; equal pointers alone would not, since a new
  // object may reuse an old address.
  EXPECT_EQ(ShareUpdated::instance->ScreenshotName, "screenshot.png");
  rig.reset();
  EXPECT_EQ(ShareUpdated::instance, nullptr);
}

}  // namespace
}  // namespace tessera
