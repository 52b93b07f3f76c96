// SPDX-License-Identifier: Apache-2.0
// Pressing a picture opens it on the board; pressing a camera picture's delete control and
// confirming deletes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gallery/button_listener.h"
#include "app/gallery/camera_thumbnail.h"
#include "app/gallery/cell_view.h"
#include "tests/unit/app/gallery/gallery_rig.h"

namespace tessera {
namespace {

using testing::GalleryRig;

// Presses cells and delete controls of the running gallery and follows the effects into
// GlobalValues, the storage and the screen that opens. Opening a picture records its index and
// asks for "Main", which arrives some frames later, so the tests also press during that wait.
// Deleting takes two steps: the cell's control stores the position and opens a panel, and the
// panel's answer deletes or keeps. Positions count from 0 in the list, while the camera's files
// are numbered from 10, so position 2 owns the files numbered 12.
TEST(OpenPicture, Picture17OfChristmasLoadsTheBoardBehindTheLoadingIndicator) {
  GalleryRig rig;
  rig.catalogue(3);
  GlobalValues::selectedModelsIndex[3] = 17;  // opened last: the list scrolls to its row
  rig.open();
  rig.seconds(0.4f);
  // Picture 17 is 2 * 8 + 1: row 8, right cell.
  engine::Object* row = rig.row(8);
  ASSERT_NE(row, nullptr);
  engine::Object& cell = *row->child(1);
  ASSERT_EQ(cell.child(0)->name(), "17");
  // Cleared so that the 17 expected below can only come from the press.
  GlobalValues::selectedModelsIndex[3] = 0;
  const int clicks = rig.clicks();

  rig.tap(cell);  // the click asks for "Main", which is built at the end of the next frame
  EXPECT_EQ(rig.clicks() - clicks, 1);
  EXPECT_EQ(GlobalValues::currentModel, 17);
  EXPECT_EQ(GlobalValues::selectedModelsIndex[3], 17);
  EXPECT_TRUE(rig.shown("Canvas/Loading"));
  EXPECT_EQ(rig.at("Canvas").child(3), rig.find("Canvas/Loading")) << "child 3 of \"Canvas\"";
  EXPECT_EQ(rig.left(), "") << "the board loads over later frames";

  // Both events go into one frame, the one at whose end "Main" is built, so the press still meets
  // the gallery and its loading indicator.
  rig.tap(*row->child(0), GalleryRig::InOneFrame);  // picture 16, while the load is pending
  EXPECT_EQ(GlobalValues::currentModel, 17) << "the loading indicator takes the press";
  EXPECT_EQ(rig.left(), "Main");
  EXPECT_EQ(rig.loads["Main"], 1);
}

TEST(OpenPicture, APressWhileTheBoardLoadsDoesNothing) {
  GalleryRig rig;
  rig.catalogue(0, 6);
  rig.open();
  engine::Object& row = *rig.row(1);
  auto* listener = row.get<ButtonListener>();
  // Called directly, past the hit test, so the indicator cannot be what stops the later presses;
  // the listener itself has to refuse them.
  listener->buttonClick(*row.child(0));
  const int clicks = rig.clicks();
  listener->buttonClick(*row.child(1));  // in the same frame, before the indicator shows
  // Another row has its own listener, so the refusal must hold across rows and not just within
  // one.
  rig.row(0)->get<ButtonListener>()->buttonClick(*rig.row(0)->child(1));
  EXPECT_EQ(GlobalValues::currentModel, 2);
  EXPECT_EQ(rig.clicks(), clicks) << "not even a click sound";
  rig.frames(2);
  EXPECT_EQ(rig.loads["Main"], 1);
}

TEST(OpenPicture, ACameraPictureSetsTheCameraIndex) {
  GalleryRig rig;
  rig.camera(3);
  rig.open();
  rig.tap(*rig.row(1)->child(0));
  EXPECT_EQ(GlobalValues::currentModel, 2);
  EXPECT_EQ(GlobalValues::selectedCameraModelIndex, 2);
  // The catalogue's ten remembered positions stay at zero: camera mode keeps its own index.
  EXPECT_EQ(GlobalValues::selectedModelsIndex, (std::array<int32_t, 10>{}));
  rig.frames(3);
  EXPECT_EQ(rig.left(), "Main");
}

// What rows 0..2 show: picture names, "" for a hidden cell.
std::vector<std::string> grid(GalleryRig& rig) {
  std::vector<std::string> out;
  for (int r = 0; r < 3; ++r)
    for (int j = 0; j < 2; ++j) {
      // A row out of sight has no view and counts as two hidden cells.
      const engine::Object* view = rig.row(r);
      const engine::Object* cell = view ? view->child(static_cast<std::size_t>(j)) : nullptr;
      out.push_back(cell && cell->active_self() ? cell->child(0)->name() : "");
    }
  return out;
}

TEST(DeletePicture, ConfirmDeletesThatPictureOnceAndTheGridKeepsItsRows) {
  GalleryRig rig;
  rig.camera(5);
  rig.open();
  ASSERT_EQ(rig.list().row_count(), 3);
  rig.list().set_scroll_offset(rig.list().max_scroll_offset());
  ASSERT_GT(rig.list().scroll_offset(), 0.0f);
  // A copy of the sprites, which keeps the textures comparable after the list has closed the gap.
  const auto kept = GlobalValues::cameraList;
  const int clicks = rig.clicks();

  // The delete control of the picture in position 2 (row 1, left).
  rig.tap(*rig.row(1)->child(0)->child(CellView::kDeleteChild));
  EXPECT_EQ(GlobalValues::deleteIdentifier, 2);
  EXPECT_TRUE(rig.shown(GalleryRig::kDelete));
  EXPECT_EQ(rig.clicks() - clicks, 1);
  EXPECT_EQ(rig.left(), "") << "the cell's own button did not open the picture";
  // Lets the panel finish opening, so that the taps below meet its buttons at their final place.
  rig.seconds(0.4f);
  EXPECT_EQ(rig.engine.ui().control_at(rig.engine.scene(), {100, 1800}), nullptr)
      << "the open panel takes every press meant for the screen behind it";

  rig.tap(GalleryRig::kDeleteYes);
  // This tap and the next come while the panel closes. Either one taking effect would delete a
  // second picture or raise the click count above 3.
  rig.tap(GalleryRig::kDeleteYes);  // again while the panel shrinks
  rig.tap(GalleryRig::kDeleteKeep);
  EXPECT_EQ(rig.clicks() - clicks, 3) << "open, confirm, and the close that ends it";
  EXPECT_EQ(GlobalValues::cameraListTrack, (std::vector<int32_t>{10, 11, 13, 14}));
  ASSERT_EQ(GlobalValues::cameraList.size(), 4u);
  // The picture from position 3 has moved down to 2, in step with its file number 13 in the track
  // list.
  EXPECT_EQ(GlobalValues::cameraList[2].texture, kept[3].texture);
  for (const auto& path : {files::cameraGreyscale(12), files::cameraColor(12),
                           files::cameraThumbnail(12), files::cameraProgress(12)})
    EXPECT_FALSE(rig.storage.exists(path)) << path;
  EXPECT_TRUE(rig.storage.exists(files::cameraGreyscale(13)));
  EXPECT_EQ(GlobalValues::totalCells, 4);

  // Four pictures would fit in two rows, but the third row stays with both cells hidden, hence the
  // two empty names below.
  EXPECT_EQ(rig.list().row_count(), 3) << "the rows the screen started with";
  EXPECT_EQ(rig.list().scroll_offset(), 0.0f) << "back at the top";
  EXPECT_EQ(grid(rig), (std::vector<std::string>{"0", "1", "2", "3", "", ""}));
  EXPECT_EQ(rig.row(1)->child(0)->child(0)->get<engine::Image>()->sprite->texture,
            cameraThumbnail(kept[3]).texture);
  rig.seconds(0.3f);
  EXPECT_FALSE(rig.shown(GalleryRig::kDelete));
}

TEST(DeletePicture, KeepClosesThePanelAndDeletesNothing) {
  GalleryRig rig;
  rig.camera(3);
  rig.open();
  rig.tap(*rig.row(0)->child(1)->child(CellView::kDeleteChild));
  EXPECT_EQ(GlobalValues::deleteIdentifier, 1);
  rig.seconds(0.4f);
  rig.tap(GalleryRig::kDeleteKeep);
  // A confirm that still counted here would delete position 1, whose files are numbered 11.
  rig.tap(GalleryRig::kDeleteYes);  // the panel is already closing
  rig.seconds(0.3f);
  EXPECT_FALSE(rig.shown(GalleryRig::kDelete));
  EXPECT_EQ(GlobalValues::cameraList.size(), 3u);
  EXPECT_TRUE(rig.storage.exists(files::cameraGreyscale(11)));
}

}  // namespace
}  // namespace tessera
