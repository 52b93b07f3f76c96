// SPDX-License-Identifier: Apache-2.0
#include "app/catalogue/storage_layout.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// Pins the exact paths, resource names and preference keys of the catalogue and camera pictures,
// so that a change in naming fails a comparison. File paths end in .png and mark progress with a c
// after the number, while resource names have no extension. Later tests check the same numbering
// split into folder and bare names, and the step from progress path to thumbnail.
TEST(StorageLayout, PathsFollowTheNumbering) {
  EXPECT_EQ(files::catalogueProgress(3, 7), "List/3/7c.png");
  EXPECT_EQ(files::catalogueThumbnail(3, 7), "List/3/7.png");
  EXPECT_EQ(files::catalogueProgress(0, 126), "List/0/126c.png");
  EXPECT_EQ(files::cameraProgress(12), "Camera/List/12c.png");
  EXPECT_EQ(files::cameraThumbnail(12), "Camera/List/12.png");
  EXPECT_EQ(files::cameraColor(0), "Camera/Color/0.png");
  EXPECT_EQ(files::cameraGreyscale(2), "Camera/Greyscale/2.png");
  EXPECT_EQ(resources::catalogueGrey(3, 7), "List/3/Grey/7");
  EXPECT_EQ(resources::catalogueColor(9, 123), "List/9/Color/123");
  EXPECT_EQ(resources::categoryPicture(4), "Category/4");
  EXPECT_EQ(resources::musicTrack(1), "Music/1");
}

TEST(StorageLayout, SaveNamesSplitFolderAndBareNames) {
  // Folder, slash, name and .png together give the full path again: List/3 and 7c make
  // List/3/7c.png.
  const files::SaveNames cat = files::catalogueSaveNames(3, 7);
  EXPECT_EQ(cat.folder, "List/3");
  EXPECT_EQ(cat.progress, "7c");
  EXPECT_EQ(cat.thumbnail, "7");
  const files::SaveNames cam = files::cameraSaveNames(12);
  EXPECT_EQ(cam.folder, "Camera/List");
  EXPECT_EQ(cam.progress, "12c");
  EXPECT_EQ(cam.thumbnail, "12");
}

TEST(StorageLayout, ThumbnailDropsTheCBeforeTheExtension) {
  EXPECT_EQ(files::thumbnailFromProgress("/data/List/3/7c.png"), "/data/List/3/7.png");
  EXPECT_EQ(files::thumbnailFromProgress(files::cameraProgress(12)), files::cameraThumbnail(12));
  // Five characters is the shortest input that changes, as it has one character before the
  // extension.
  EXPECT_EQ(files::thumbnailFromProgress("c.png"), ".png");
  EXPECT_EQ(files::thumbnailFromProgress(".png"), ".png");  // too short: unchanged
}

TEST(StorageLayout, PreferenceKeysAndDefaults) {
  // Values are looked up by the exact string, so a respelled key would read back as its default.
  EXPECT_EQ(prefs::kIsUserLearning, "IsUserLearning");
  EXPECT_EQ(prefs::kNumberofColorButtonCompleted, "numberofColorButtonCompleted");
  EXPECT_EQ(prefs::kIsMusicOnDefault, 1);
  EXPECT_EQ(prefs::kIsSoundOnDefault, 1);
  EXPECT_EQ(prefs::kCounterDefault, 0);
}

}  // namespace
}  // namespace tessera
