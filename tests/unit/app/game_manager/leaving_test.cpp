// SPDX-License-Identifier: Apache-2.0
// The resume answers, the preview, leaving with its save, and the save when the app is
// suspended or closed on the board.
#include <gtest/gtest.h>

#include "board_rig.h"
#include "engine/gfx/particles.h"
#include "engine/ui/canvas_group.h"

namespace tessera::testing {
namespace {

using engine::Color;

// Red is palette 0 (4 cells), blue 1 (4 cells); (1,1) is unnumbered.
Art twoColours() {
  // The last string is row 0. Red is at (0,0), (2,0), (0,1) and (0,2), blue at (1,0), (2,1), (1,2)
  // and (2,2), which makes eight numbered cells.
  return {{"rbb",  //
           "r.b",  //
           "rbr"},
          {{'r', kRed}, {'b', kBlue}}};
}

// A saved colour layer of twoColours() with the cells given painted.
engine::Texture savedLayer(const Art& art, std::initializer_list<std::pair<int, int>> painted) {
  // The cells given must be coloured ones, since '.' has no entry in the legend. The white pixel
  // at (1,1) is what the board itself puts on an unnumbered cell, and its fixed place ties this
  // helper to twoColours().
  engine::Texture t(art.width(), art.height());
  for (auto [x, y] : painted) t.set_pixel(x, y, art.legend.at(art.at(x, y)));
  t.set_pixel(1, 1, Color::white());
  return t;
}

// The storage's writes and removals in the order they happened, since the rig was built: the list
// is not emptied between checks, so later expectations include earlier entries. Moving a file
// aside does not appear here, so a Clear that keeps the painting shows only the removal of the
// thumbnail.
std::vector<std::string> writes(const MemoryStorage& s) {
  std::vector<std::string> w;
  for (const auto& line : s.log)
    if (line.starts_with("write ") || line.starts_with("remove ")) w.push_back(line);
  return w;
}

TEST(GameManagerResume, SavedProgressWaitsForTheAnswer) {
  BoardRig rig(twoColours());
  // The file has to be there before open(), because the set-up decides whether to ask the
  // question.
  rig.storage.files[BoardRig::kProgress] = png(savedLayer(rig.art, {{0, 0}}));
  rig.open();
  EXPECT_TRUE(rig.gm->resumePanel->active_self());
  EXPECT_EQ(rig.paletteSize(), 0) << "nothing is numbered before the answer";
  EXPECT_EQ(rig.gm->currentColorButton, nullptr);
  EXPECT_TRUE(rig.view().enabled()) << "the view works all the same";
}

TEST(GameManagerResume, YesLoadsTheLayerAndCountsItsCellsAsPainted) {
  BoardRig rig(twoColours());
  rig.storage.files[BoardRig::kProgress] = png(savedLayer(rig.art, {{0, 0}, {1, 0}}));
  rig.storage.files[BoardRig::kThumbnail] = png(rig.art.grey());
  rig.open();
  rig.gm->yes();
  // Time for the question to close; right after the answer its panel may still be active.
  rig.seconds(0.5f);
  EXPECT_FALSE(rig.gm->resumePanel->active_self());
  EXPECT_TRUE(rig.gm->IsUserColorTheTexture);
  EXPECT_TRUE(rig.gm->isColorTexture2DExist);
  EXPECT_EQ(rig.paletteSize(), 2);
  EXPECT_EQ(rig.gm->totalColorPixels, 2);
  // The lists hold the cells still to paint, as y * 3 + x. Red starts with 0, 2, 3, 6 and loses 0
  // for (0,0); blue starts with 1, 5, 7, 8 and loses 1 for (1,0).
  EXPECT_EQ(rig.gm->mapping[0], (std::vector<int32_t>{2, 3, 6}));
  EXPECT_EQ(rig.gm->mapping[1], (std::vector<int32_t>{5, 7, 8}));
  EXPECT_EQ(rig.colorAt(0, 0), kRed);
  // Two painted of eight: the blank cell (1,1) counts neither as painted nor as still to do.
  EXPECT_FLOAT_EQ(widgets::fill(*rig.gm->completeProgress), 2.0f / 8);
  EXPECT_EQ(writes(rig.storage), std::vector<std::string>{}) << "both files stay";
}

// "Start over" asks first; Keep goes back to the question with both files as they were, Clear
// keeps the painting aside and removes the thumbnail; leaving without painting writes nothing.
TEST(GameManagerResume, StartOverAsksThenKeepsTheClearedPaintingAside) {
  BoardRig rig(twoColours());
  const auto saved = png(savedLayer(rig.art, {{0, 0}}));
  rig.storage.files[BoardRig::kProgress] = saved;
  rig.storage.files[BoardRig::kThumbnail] = png(rig.art.grey());
  // The list needs an entry for picture 0 before the board opens, so that leaving has a place for
  // the thumbnail checked at the end.
  GlobalValues::initializeListOfList();
  GlobalValues::listofList[0].resize(1);
  rig.open();
  rig.seconds(0.5f);
  engine::Object* clear = rig.gm->clearPanel;
  ASSERT_NE(clear, nullptr);
  // The taps go through the real buttons, so this also covers which button leads to which answer.
  // Each wait lets one panel close and the other open before the next tap.
  rig.tapAt(rig.centreOf("UI/ResumePanel/Box/No"));
  rig.seconds(0.5f);
  ASSERT_TRUE(clear->active_self()) << "Start over asks first";
  EXPECT_EQ(widgets::text(*rig.find("UI/ClearPanel/Content/Question")), "Clear this painting?");
  EXPECT_EQ(writes(rig.storage), std::vector<std::string>{}) << "nothing cleared yet";

  rig.tapAt(rig.centreOf("UI/ClearPanel/Content/Keep"));
  rig.seconds(0.5f);
  EXPECT_FALSE(clear->active_self());
  EXPECT_TRUE(rig.gm->resumePanel->active_self()) << "Keep goes back to the question";
  EXPECT_EQ(writes(rig.storage), std::vector<std::string>{});
  EXPECT_EQ(rig.paletteSize(), 0) << "and the board still waits for the answer";

  rig.tapAt(rig.centreOf("UI/ResumePanel/Box/No"));
  rig.seconds(0.5f);
  rig.tapAt(rig.centreOf("UI/ClearPanel/Content/Clear"));
  rig.seconds(0.5f);
  EXPECT_FALSE(clear->active_self());
  EXPECT_FALSE(rig.gm->resumePanel->active_self());
  // Only the thumbnail is removed. The progress file is gone from its place because it was moved,
  // which the checks below show by comparing its bytes under the new name.
  EXPECT_EQ(writes(rig.storage), (std::vector<std::string>{"remove List/0/0.png"}));
  EXPECT_FALSE(rig.hasFile(BoardRig::kProgress));
  ASSERT_TRUE(rig.hasFile("List/0/0c.png.cleared")) << "the cleared painting is kept aside";
  EXPECT_EQ(rig.storage.files["List/0/0c.png.cleared"], saved);
  EXPECT_FALSE(rig.gm->IsUserColorTheTexture);
  EXPECT_EQ(rig.gm->totalColorPixels, 0);
  EXPECT_EQ(rig.colorAt(0, 0), Color::clear());
  EXPECT_EQ(rig.paletteSize(), 2);

  // Nothing was painted after Clear, so leaving must not write the two files again; otherwise the
  // next visit would ask about an empty painting.
  rig.gm->back();
  EXPECT_TRUE(rig.leftForMissingScreen("Gallery"));
  EXPECT_FALSE(rig.hasFile(BoardRig::kProgress));
  EXPECT_FALSE(rig.hasFile(BoardRig::kThumbnail));
  // The thumbnail file is gone, so the entry in memory has to go back to the grey picture too, or
  // the list would still show the cleared painting.
  const auto& thumb = GlobalValues::listofList[0][0];
  ASSERT_TRUE(thumb.texture);
  EXPECT_EQ(thumb.texture->get_pixel(0, 0), rig.art.grey().get_pixel(0, 0))
      << "the list shows the greyscale picture again";
}

// The kept copy is the painting cleared last: one copy, not one per slip.
TEST(GameManagerResume, ASecondClearKeepsOnlyTheLastClearedPainting) {
  BoardRig rig(twoColours());
  const auto second = png(savedLayer(rig.art, {{0, 0}, {1, 0}}));
  // The older copy has one painted cell and the new one two, so their bytes differ and the
  // comparison below can tell a replaced copy from one left alone.
  rig.storage.files["List/0/0c.png.cleared"] = png(savedLayer(rig.art, {{0, 0}}));
  rig.storage.files[BoardRig::kProgress] = second;
  rig.open();
  // askStartOver() opens the clear question and no() is its Clear answer; called directly, they
  // skip the buttons that the test above taps.
  rig.gm->askStartOver();
  rig.gm->no();
  EXPECT_EQ(rig.storage.files["List/0/0c.png.cleared"], second);
  EXPECT_FALSE(rig.hasFile("List/0/0c.png.cleared.2"));
  EXPECT_FALSE(rig.hasFile(BoardRig::kProgress));
}

// Where the progress cannot be moved aside, Clear still clears: the answer was Clear, and a
// file left in place would only bring the question back.
TEST(GameManagerResume, ClearWhereNothingCanBeMovedAsideRemovesTheProgress) {
  BoardRig rig(twoColours());
  rig.storage.files[BoardRig::kProgress] = png(savedLayer(rig.art, {{0, 0}}));
  // Makes the move aside fail, so no() has to fall back to removing the file. The palette of two
  // colours then shows that the board went on to its set-up.
  rig.storage.failSetAside = true;
  rig.open();
  rig.gm->askStartOver();
  rig.gm->no();
  EXPECT_FALSE(rig.hasFile(BoardRig::kProgress));
  EXPECT_EQ(rig.paletteSize(), 2);
}

// The back key on "Clear this painting?" is Keep: the question stays.
TEST(GameManagerResume, BackOnTheClearQuestionKeepsThePainting) {
  BoardRig rig(twoColours());
  rig.storage.files[BoardRig::kProgress] = png(savedLayer(rig.art, {{0, 0}}));
  rig.open();
  rig.gm->askStartOver();
  ASSERT_TRUE(rig.gm->clearPanel->active_self());
  // On the resume question the same key leaves the board. With the clear question on top it must
  // close only that one, hence the check that no other screen was asked for.
  rig.engine.input().back();
  rig.frame();
  rig.seconds(0.5f);
  EXPECT_FALSE(rig.gm->clearPanel->active_self());
  EXPECT_TRUE(rig.gm->resumePanel->active_self());
  EXPECT_FALSE(rig.leftForMissingScreen("Gallery"));
  EXPECT_TRUE(rig.hasFile(BoardRig::kProgress));
}

TEST(GameManagerResume, CompleteProgressGoesStraightToTheFinishedState) {
  BoardRig rig(twoColours());
  // All eight numbered cells, in no special order. With none left to paint the board skips the
  // question and needs no call to yes().
  rig.storage.files[BoardRig::kProgress] =
      png(savedLayer(rig.art, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 1}, {1, 2}, {2, 2}, {2, 0}}));
  rig.open();
  EXPECT_FALSE(rig.gm->resumePanel->active_self()) << "a finished picture is not asked about";
  EXPECT_TRUE(rig.gm->isTextureComplete);
  EXPECT_EQ(rig.gm->currentColorButton, nullptr) << "no colour is selected";
  for (int n = 0; n < 2; ++n) {
    EXPECT_EQ(rig.buttonText(n), rig.gm->check);
    EXPECT_EQ(rig.buttonFontSize(n), GameManager::kCheckFontSize);
  }
  EXPECT_TRUE(rig.gm->confeti->active_self()) << "\"Finished!\" shows";
  EXPECT_EQ(rig.gm->confeti->local_scale(), (engine::Vec3{1, 1, 1}));
  // The "Finished!" object is active here, so the absence of confetti has to be read from its
  // particles and not from the object itself.
  const auto* pieces = rig.gm->confeti->get_in_children<engine::Particles>();
  ASSERT_NE(pieces, nullptr);
  EXPECT_TRUE(pieces->pieces().empty()) << "no confetti for a picture finished before";
  EXPECT_EQ(rig.gm->bottomIcons->local_scale(), (engine::Vec3{1, 1, 1}));
}

TEST(GameManagerResume, BackKeyOnTheQuestionLeavesAndKeepsBothFiles) {
  BoardRig rig(twoColours());
  rig.storage.files[BoardRig::kProgress] = png(savedLayer(rig.art, {{0, 0}}));
  rig.storage.files[BoardRig::kThumbnail] = png(rig.art.grey());
  rig.open();
  // Counted after open(), so that a sound made while the board opens is not taken for a click.
  const std::size_t sounds = rig.audio.voices.size();
  rig.engine.input().back();
  rig.frame();
  EXPECT_TRUE(rig.leftForMissingScreen("Gallery"));
  EXPECT_EQ(rig.audio.voices.size(), sounds) << "no click";
  EXPECT_EQ(writes(rig.storage), std::vector<std::string>{});
  EXPECT_TRUE(rig.hasFile(BoardRig::kProgress));
  EXPECT_TRUE(rig.hasFile(BoardRig::kThumbnail));
}

TEST(GameManagerLeaving, BackInAPreviewKeepsTheBoardAndHomeLeavesIt) {
  BoardRig rig(twoColours());
  rig.open();
  rig.tap(0, 0);
  // The picture has 7 cells left, so this is only a look at it: the palette goes, and Back has to
  // bring the board back as it was.
  rig.gm->done(true);
  EXPECT_TRUE(rig.gm->isDone);
  EXPECT_FALSE(rig.find("UI/Palette")->active_self());
  EXPECT_FALSE(rig.gm->confeti->active_self()) << "no confetti for an unfinished picture";
  rig.seconds(0.6f);

  rig.engine.input().back();  // the device key takes the same way as the control
  rig.frame();
  EXPECT_FALSE(rig.gm->isDone);
  EXPECT_TRUE(rig.find("UI/Palette")->active_self());
  EXPECT_TRUE(rig.gm->middleIcons->active_self());
  // The preview's icons are hidden by scaling them to nothing, not by deactivating them, so the
  // scale is what has to be checked.
  EXPECT_EQ(rig.gm->bottomIcons->local_scale(), (engine::Vec3{0, 0, 0}));
  EXPECT_FALSE(rig.engine.last_error()) << "no screen was asked for";
  EXPECT_EQ(writes(rig.storage), std::vector<std::string>{}) << "nothing saved yet";
  rig.tap(0, 1);
  // A total of 2 shows that the cell painted before the preview still counts as well.
  EXPECT_EQ(rig.gm->totalColorPixels, 2) << "painting works again";

  rig.gm->done(true);
  // Home leaves straight from the preview, with no way back through the board first, and still has
  // to save both cells painted so far.
  rig.gm->home();
  EXPECT_TRUE(rig.leftForMissingScreen("Home"));
  EXPECT_EQ(writes(rig.storage),
            (std::vector<std::string>{"write List/0/0c.png", "write List/0/0.png"}));
}

TEST(GameManagerLeaving, BackSavesTheProgressFirstThenTheCombinedPicture) {
  BoardRig rig(twoColours());
  GlobalValues::initializeListOfList();
  GlobalValues::listofList[0].resize(1);
  rig.open();
  // The taps also mark the board as painted; without a painted cell back() would leave without
  // saving, and the pixels set by hand below would not reach a file.
  rig.tap(0, 0);
  rig.tap(2, 0);
  // The colour layer's alpha decides: above one half the colour, else the grey picture.
  rig.gm->colorTexture2D->set_pixel(1, 2, {0, 1, 0, 128 / 255.0f});
  // 128 / 255 is about 0.502 and 127 / 255 about 0.498, the two nearest steps on either side of
  // one half. Both cells are blue in the picture, so green can only have come from the layer.
  rig.gm->colorTexture2D->set_pixel(2, 2, {0, 1, 0, 127 / 255.0f});
  rig.gm->back();
  EXPECT_TRUE(rig.leftForMissingScreen("Gallery"));
  ASSERT_EQ(writes(rig.storage),
            (std::vector<std::string>{"write List/0/0c.png", "write List/0/0.png"}));

  const engine::Texture progress = decoded(rig.storage.files[BoardRig::kProgress]);
  const engine::Texture thumb = decoded(rig.storage.files[BoardRig::kThumbnail]);
  const engine::Texture grey = rig.art.grey();
  ASSERT_EQ(progress.width(), 3);
  ASSERT_EQ(thumb.width(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      // The layer can still be read after back(). It is the reference for both files: the progress
      // has to match it pixel for pixel, alpha included, while the thumbnail takes either its
      // colour or the grey one.
      const Color c = rig.colorAt(x, y);
      EXPECT_EQ(progress.get_pixel(x, y), c) << x << "," << y;
      EXPECT_EQ(thumb.get_pixel(x, y), c.a > 0.5f ? c : grey.get_pixel(x, y)) << x << "," << y;
    }
  EXPECT_EQ(thumb.get_pixel(0, 0), kRed);
  EXPECT_EQ(thumb.get_pixel(1, 0), grey.get_pixel(1, 0)) << "unpainted";
  EXPECT_EQ(thumb.get_pixel(1, 1), Color::white()) << "unnumbered cells are white on the layer";
  EXPECT_EQ(thumb.get_pixel(2, 2), grey.get_pixel(2, 2));
  EXPECT_EQ(thumb.get_pixel(1, 2).g, 1);

  // The entry in memory is updated along with the file, so the list does not depend on reading the
  // thumbnail again.
  const auto& listed = GlobalValues::listofList[0][0];
  ASSERT_TRUE(listed.texture) << "the list shows the combined picture";
  EXPECT_EQ(listed.texture->get_pixel(0, 0), kRed);
}

TEST(GameManagerLeaving, SuspendSavesWithoutLeavingAndOnlyAfterPainting) {
  BoardRig rig(twoColours());
  rig.open();
  suspendBoard(rig.engine);
  EXPECT_EQ(writes(rig.storage), std::vector<std::string>{}) << "nothing painted, nothing saved";

  rig.tap(0, 0);
  // Both files have to be written before this call returns: the log is read with no frame in
  // between, as a suspended app may get none.
  suspendBoard(rig.engine);
  EXPECT_EQ(writes(rig.storage),
            (std::vector<std::string>{"write List/0/0c.png", "write List/0/0.png"}));
  // A frame is run because a change of screen might only show then; the board has to be the
  // current screen still.
  rig.frame();
  EXPECT_FALSE(rig.engine.last_error());
  EXPECT_EQ(rig.engine.current_screen(), "Main");
  EXPECT_EQ(decoded(rig.storage.files[BoardRig::kProgress]).get_pixel(0, 0), kRed);

  rig.tap(0, 1);  // the board goes on, and the next suspend saves the new cell
  // A save must not end the saving: the tap after it makes the board unsaved again.
  suspendBoard(rig.engine);
  EXPECT_EQ(decoded(rig.storage.files[BoardRig::kProgress]).get_pixel(0, 1), kRed);
}

TEST(GameManagerLeaving, AFailedSaveKeepsTheBoardAndSaysSo) {
  BoardRig rig(twoColours());
  rig.open();
  rig.tap(0, 0);
  // From here on writes fail. back() has to save before it leaves, so a failure stops the leaving
  // and the only copy of the painting stays on the board.
  rig.storage.full = true;
  rig.gm->back();
  rig.frame();
  EXPECT_FALSE(rig.engine.last_error()) << "no screen change was asked for";
  EXPECT_EQ(rig.engine.current_screen(), "Main");
  EXPECT_EQ(widgets::text(*rig.find("UI/Toast/Message")), GameManager::kSaveFailedMessage);
  EXPECT_EQ(rig.find("UI/Toast")->get<engine::CanvasGroup>()->alpha, 1);
  EXPECT_EQ(rig.colorAt(0, 0), kRed) << "the painting is still on the board";

  rig.storage.full = false;  // space again: the next try saves and leaves
  // The failed try must leave the board marked as unsaved; otherwise home() would leave without
  // writing and the cell would be lost.
  rig.gm->home();
  EXPECT_TRUE(rig.leftForMissingScreen("Home"));
  EXPECT_EQ(decoded(rig.storage.files[BoardRig::kProgress]).get_pixel(0, 0), kRed);
}

// With the disk full, the autosave tries once, says so, and tries again a full wait later.
TEST(GameManagerLeaving, AFailingAutosaveTriesOnceAWaitAndSaysSo) {
  BoardRig rig(twoColours());
  rig.open();
  rig.tap(0, 0);
  rig.storage.full = true;
  // Take T for kAutosaveSeconds, counted from the tap. The first try comes at T and fails, and
  // this wait ends at T + 0.5, while the message still shows.
  rig.seconds(GameManager::kAutosaveSeconds + 0.5f);
  EXPECT_EQ(widgets::text(*rig.find("UI/Toast/Message")), GameManager::kSaveFailedMessage);
  EXPECT_EQ(rig.find("UI/Toast")->get<engine::CanvasGroup>()->alpha, 1);
  EXPECT_EQ(rig.engine.current_screen(), "Main");

  rig.storage.full = false;  // space again, but the next try waits its turn
  // This ends at 2T - 1, before the second try is due. A board that tried again in every frame
  // would have saved by now, as there has been space since T + 0.5.
  rig.seconds(GameManager::kAutosaveSeconds - 1.5f);
  EXPECT_FALSE(rig.hasFile(BoardRig::kProgress)) << "no try in every frame";
  // Now it is 2T + 0.5, just past the second try at 2T.
  rig.seconds(1.5f);
  EXPECT_TRUE(rig.hasFile(BoardRig::kProgress));
  EXPECT_EQ(decoded(rig.storage.files[BoardRig::kProgress]).get_pixel(0, 0), kRed);
}

// Resumed and left alone, the board is as the files already have it.
TEST(GameManagerResume, ResumingWithoutPaintingChangesNothing) {
  BoardRig rig(twoColours());
  rig.storage.files[BoardRig::kProgress] = png(savedLayer(rig.art, {{0, 0}}));
  rig.storage.files[BoardRig::kThumbnail] = png(rig.art.grey());
  GlobalValues::initializeListOfList();
  GlobalValues::listofList[0].resize(1);
  // A texture made only for this test: the check at the end compares pointers, so even a new
  // texture with equal pixels would count as a change.
  const engine::Sprite listed = engine::Sprite::whole(std::make_shared<engine::Texture>(3, 3));
  GlobalValues::listofList[0][0] = listed;
  rig.open();
  rig.gm->yes();
  // Long enough for an autosave to fall due. Cells loaded from the file count as painted for the
  // progress but not as unsaved work, so neither this wait nor the suspend may write.
  rig.seconds(GameManager::kAutosaveSeconds + 1);
  suspendBoard(rig.engine);
  EXPECT_EQ(writes(rig.storage), std::vector<std::string>{}) << "no autosave, no save on quit";
  rig.gm->back();
  EXPECT_TRUE(rig.leftForMissingScreen("Gallery"));
  EXPECT_EQ(writes(rig.storage), std::vector<std::string>{});
  EXPECT_EQ(GlobalValues::listofList[0][0].texture, listed.texture)
      << "the list keeps the saved thumbnail, not the plain picture";

  BoardRig again(twoColours());  // and after painting, it saves as ever
  again.storage.files[BoardRig::kProgress] = png(savedLayer(again.art, {{0, 0}}));
  again.open();
  again.gm->yes();
  again.seconds(0.3f);  // the question has shrunk away
  again.tap(0, 1);
  again.gm->back();
  EXPECT_EQ(decoded(again.storage.files[BoardRig::kProgress]).get_pixel(0, 1), kRed);
}

// A camera picture whose list position has no file number saves where its set-up looked.
TEST(GameManagerLeaving, ACameraPictureOutsideTheTrackSavesUnderItsOwnName) {
  // Position 0 is in the track, which has one entry, and 3 is past its end. The same picture is
  // opened both times, and only the name it is saved under differs.
  for (const int position : {0, 3}) {
    BoardRig rig(twoColours());
    GlobalValues::isCameraSelected = true;
    GlobalValues::cameraListTrack = {12};
    GlobalValues::selectedCameraModelIndex = 0;
    GlobalValues::currentModel = position;
    rig.storage.files["Camera/Greyscale/12.png"] = png(rig.art.grey());
    rig.storage.files["Camera/Color/12.png"] = png(rig.art.texture());
    rig.open();
    rig.tap(0, 0);
    rig.gm->home();
    // Position 0 gives the track's number, 12; position 3 has none and gives -1.
    const std::string n = position == 0 ? "12" : "-1";
    // The name fixed at set-up is the one the save has to use, or a later visit would look for the
    // progress elsewhere. The combined picture has the same name without the "c".
    EXPECT_EQ(rig.gm->fileName, "Camera/List/" + n + "c.png");
    EXPECT_EQ(writes(rig.storage), (std::vector<std::string>{"write Camera/List/" + n + "c.png",
                                                             "write Camera/List/" + n + ".png"}))
        << position;
  }
}

}  // namespace
}  // namespace tessera::testing
