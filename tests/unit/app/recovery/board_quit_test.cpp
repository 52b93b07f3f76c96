// SPDX-License-Identifier: Apache-2.0
// The board when the window closes or the run must end while its painting cannot be saved, and
// a painting of the last session put back on its board.
#include <gtest/gtest.h>

#include "app/board/board_quit.h"
#include "app/board/board_widgets.h"
#include "app/board/recovered_painting.h"
#include "app/screens/toast.h"
#include "tests/unit/app/game_manager/board_rig.h"
#include "tests/unit/app/recovery/memory_recovery.h"
#include "tests/unit/test_names.h"

namespace tessera {
namespace {

using namespace testing;
using engine::Color;

// Runs the whole board screen on in-memory services to check that a painting survives a failed
// save, a closed window, a forced end and the next start. QuitRig opens the board, the tests paint
// by tapping cells and make the storage read-only, then call boardMayQuit, suspendBoard or
// endBoard and look at the panel, the stored files and the recovery store. Restoring runs the
// other way: a layer is put in the recovery store before the board opens, with or without a name
// in AcceptedRecovery. That name is shared by the whole process, so it must be set after the rig
// is built and before openBoard.
const Color kClear{0, 0, 0, 0};

constexpr const char* kPanel = "UI/SaveFailedPanel";
constexpr const char* kTryAgain = "UI/SaveFailedPanel/Content/TryAgain";
constexpr const char* kQuit = "UI/SaveFailedPanel/Content/Quit";
constexpr const char* kNote = "UI/SaveFailedPanel/Content/Note";
constexpr const char* kKept = "List-0-0c.png";  // catalogue picture 0 of category 0

// The rows are written top first, but y counts up from the last string: cell (2, 2) is the 'b'
// ending "rbb", and (2, 0) is the 'r' ending "rbr". The dot at (1, 1) is the cell without a
// number. Red lies at (0, 0), (0, 1), (0, 2) and (2, 0), which is why the tests tap there without
// choosing a colour.
Art twoColours() {
  return {{"rbb",  //
           "r.b",  //
           "rbr"},
          {{'r', kRed}, {'b', kBlue}}};
}

// The board of BoardRig with a recovery store and a quit that is counted.
struct QuitRig : BoardRig {
  MemoryRecovery recovery;
  int quits = 0;

  // Cleared at both ends, so a name accepted in one test is not picked up by the board of the
  // next. It also means that a name set before the rig exists would be lost.
  QuitRig() : BoardRig(twoColours()) { AcceptedRecovery::name.reset(); }
  ~QuitRig() { AcceptedRecovery::name.reset(); }

  // Kept apart from the constructor so that a test can first fill the storage and the recovery
  // store, which the board reads while it opens. It returns void because the ASSERT macros need
  // that; the board is handed over through gm.
  void openBoard() {
    engine::Object& music = makeMusicObject(engine.scene().root(), {&prefs, &resources, &audio});
    // Marked before the load, so the music object is already exempt when the screen changes.
    engine.scene().keep_across_screens(music);
    // Must come before the load, which finds the screen by its name. The last two entries are what
    // these tests are about: the store for kept paintings, and the quit action, which here only
    // counts.
    registerMainScreen(engine, {&engine.input(),
                                &resources,
                                &storage,
                                &prefs,
                                &engine.ui(),
                                {},
                                {},
                                {},
                                &recovery,
                                [this] { ++quits; }});
    ASSERT_TRUE(engine.load("Main").ok());
    frames(2);  // built, then started
    gm = engine.scene().root().get_in_children<GameManager>();
    ASSERT_NE(gm, nullptr);
  }
  bool panelShows() { return find(kPanel)->active_self(); }
  // Goes through a tap at the widget's centre and not through a direct call, so it also shows
  // whether the widget can be reached.
  void press(const char* path) { tapAt(centreOf(path)); }
  // The index operator adds an empty entry when the file is absent, so use this only where a save
  // is expected and hasFile where it is not.
  engine::Texture saved() { return decoded(storage.files[kProgress]); }
};

// What closing the window does, by what is on the board and whether the folder takes a save.
struct CloseCase {
  const char* what;
  bool paint, saveFirst, readOnly;
  bool quits;  // the window may close
  friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.what; }
};

// Rows run as Cases/BoardClose; the plain TEST cases under the same name do not use this fixture.
class BoardClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(BoardClose, AsksOnlyWhenThePaintingWouldBeLost) {
  const CloseCase& c = GetParam();
  QuitRig rig;
  rig.openBoard();
  if (c.paint) rig.tap(0, 0);
  // Saves while the folder still accepts files; the read-only switch comes after it. That order
  // produces the row where the painting is already on disk when the folder stops working.
  if (c.saveFirst) suspendBoard(rig.engine);
  rig.storage.readOnly = c.readOnly;
  // This call does more than answer: it tries the save itself, which is why the row "painted, the
  // save works" finds its file below without any other save.
  EXPECT_EQ(boardMayQuit(rig.engine), c.quits);
  // Gives the panel time to finish its animation, so its final state is read.
  rig.seconds(0.5f);
  EXPECT_EQ(rig.panelShows(), !c.quits);
  EXPECT_EQ(rig.quits, 0) << "closing the window ends the run, not the board";
  // The row that saved first and then went read-only is left out here; its true answer above
  // already shows that nothing was unsaved.
  if (c.paint && !c.readOnly) {
    EXPECT_EQ(rig.saved().get_pixel(0, 0), kRed);
  }
  EXPECT_EQ(rig.colorAt(0, 0), c.paint ? kRed : kClear);
}

// The flags are, in order: paint, saveFirst, readOnly, quits. Only the last row has a painting
// that exists nowhere but on the board, so only it is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardClose,
    ::testing::Values(CloseCase{"nothing painted, read-only folder", false, false, true, true},
                      CloseCase{"painted, the save works", true, false, false, true},
                      CloseCase{"painted and saved, then read-only", true, true, true, true},
                      CloseCase{"painted, read-only folder", true, false, true, false}),
    [](const auto& info) { return test::case_name(info.index, info.param.what); });

TEST(BoardClose, TheQuestionBlocksTheBoardAndTryAgainQuitsOnceTheSaveWorks) {
  QuitRig rig;
  rig.openBoard();
  rig.tap(0, 0);
  rig.storage.readOnly = true;
  ASSERT_FALSE(boardMayQuit(rig.engine));
  rig.seconds(0.5f);
  EXPECT_EQ(widgets::text(*rig.find(kNote)), GameManager::kSaveFailedNote);
  rig.tap(0, 1);  // under the panel
  EXPECT_EQ(rig.colorAt(0, 1), (kClear)) << "a press on the panel paints nothing";

  // A failed second attempt must neither quit nor close the panel; only the note changes, so the
  // user sees that the press did something.
  rig.press(kTryAgain);  // still read-only
  rig.seconds(0.5f);
  EXPECT_TRUE(rig.panelShows());
  EXPECT_EQ(widgets::text(*rig.find(kNote)), GameManager::kStillFailingNote);
  EXPECT_EQ(rig.quits, 0);

  rig.storage.readOnly = false;
  rig.press(kTryAgain);
  // The button can still be hit during the closing animation. The count of 1 below shows that the
  // first successful press settled the question.
  rig.press(kTryAgain);  // again while the panel shrinks
  EXPECT_EQ(rig.quits, 1);
  EXPECT_EQ(rig.saved().get_pixel(0, 0), kRed);
  rig.seconds(0.5f);
  EXPECT_FALSE(rig.panelShows());
  EXPECT_TRUE(boardMayQuit(rig.engine)) << "saved: nothing left to ask about";
}

TEST(BoardClose, QuitWithoutSavingActsOnceAndNothingIsSavedOnTheWayOut) {
  QuitRig rig;
  rig.openBoard();
  rig.tap(0, 0);
  rig.storage.readOnly = true;
  ASSERT_FALSE(boardMayQuit(rig.engine));
  rig.seconds(0.5f);
  rig.press(kQuit);
  rig.press(kQuit);
  // Quit was chosen first, so this press must not start a save or a second quit.
  rig.press(kTryAgain);  // the other answer, too late
  EXPECT_EQ(rig.quits, 1);
  // Made writable again on purpose: a missing file now proves that saving was given up, not that
  // it failed once more.
  rig.storage.readOnly = false;
  suspendBoard(rig.engine);  // what the end of the run does
  endBoard(rig.engine);
  EXPECT_FALSE(rig.hasFile(BoardRig::kProgress)) << "the user chose not to save";
  EXPECT_TRUE(rig.recovery.items.empty());
}

// Back means staying on the board. Closing the window again must bring the question back, even in
// the middle of the panel's closing animation.
TEST(BoardClose, TheBackKeyTakesTheQuestionAwayAndAnotherCloseAsksAgain) {
  QuitRig rig;
  rig.openBoard();
  rig.tap(0, 0);
  rig.storage.readOnly = true;
  ASSERT_FALSE(boardMayQuit(rig.engine));
  rig.seconds(0.5f);
  rig.engine.input().back();
  // One frame delivers the key and starts the panel closing, so the next call arrives while it is
  // still shrinking.
  rig.frame();
  EXPECT_FALSE(boardMayQuit(rig.engine)) << "asked again while the panel shrinks";
  rig.seconds(0.5f);
  // The repeated question must win over the closing animation; otherwise the panel would vanish
  // and the refused close would leave nothing to answer.
  EXPECT_TRUE(rig.panelShows());
  rig.engine.input().back();
  rig.seconds(0.5f);
  EXPECT_FALSE(rig.panelShows());
  EXPECT_EQ(rig.engine.current_screen(), "Main") << "the board stays";
  EXPECT_EQ(rig.quits, 0);
  rig.tap(0, 1);
  EXPECT_EQ(rig.colorAt(0, 1), kRed) << "painting goes on";
}

// A colour layer of twoColours() with the cells given painted.
engine::Texture layerWith(std::initializer_list<std::pair<int, int>> painted) {
  const Art art = twoColours();
  engine::Texture t(art.width(), art.height());
  // Each cell gets the colour the picture asks for. The legend knows only 'r' and 'b', so the dot
  // at (1, 1) cannot be passed here; a test that wants it painted sets the pixel itself. Cells not
  // listed stay clear.
  for (auto [x, y] : painted) t.set_pixel(x, y, art.legend.at(art.at(x, y)));
  return t;
}

// The run must end (a signal): the painting is saved, else kept for the next run.
struct EndCase {
  const char* what;
  bool paint, readOnly, nowhereToKeep;
  // At most one of these is true: the recovery store is the fallback for a failed save, not a
  // second copy. Both are false when nothing was painted, or when neither place accepts the
  // painting.
  bool saved, kept;
  friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.what; }
};

class BoardEnd : public ::testing::TestWithParam<EndCase> {};

// Ending the run asks no question, unlike closing the window. The painting goes to the progress
// file, else to the recovery store under kKept, and the board keeps what it shows.
TEST_P(BoardEnd, SavesOrKeepsThePainting) {
  const EndCase& c = GetParam();
  QuitRig rig;
  rig.openBoard();
  if (c.paint) {
    rig.tap(0, 0);
    rig.tap(0, 1);
  }
  // Both failures are switched on after painting, so the taps run under normal conditions and only
  // endBoard meets them.
  rig.storage.readOnly = c.readOnly;
  rig.recovery.failing = c.nowhereToKeep;
  endBoard(rig.engine);
  EXPECT_EQ(rig.hasFile(BoardRig::kProgress), c.saved);
  ASSERT_EQ(rig.recovery.items.count(kKept), c.kept ? 1u : 0u);
  if (c.kept) {
    const engine::Texture layer = decoded(rig.recovery.items[kKept]);
    ASSERT_EQ(layer.width(), 3);
    ASSERT_EQ(layer.height(), 3);
    // Compares all nine cells, so the kept layer must also be clear where the board is clear, not
    // only red at the two tapped cells.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x)
        EXPECT_EQ(layer.get_pixel(x, y), rig.colorAt(x, y)) << x << "," << y;
  }
  EXPECT_EQ(rig.colorAt(0, 1), c.paint ? kRed : kClear) << "the board is untouched";
}

// The flags are, in order: paint, readOnly, nowhereToKeep, saved, kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardEnd,
    ::testing::Values(EndCase{"painted, the save works", true, false, false, true, false},
                      EndCase{"painted, read-only folder", true, true, false, false, true},
                      EndCase{"painted, nowhere to keep it either", true, true, true, false, false},
                      EndCase{"nothing painted", false, true, false, false, false}),
    [](const auto& info) { return test::case_name(info.index, info.param.what); });

TEST(BoardEnd, APaintingKeptMeanwhileForThisPictureJoinsTheNewOne) {
  QuitRig rig;
  rig.openBoard();
  // Added after the board has opened, so this board was never offered the painting and must notice
  // it only when it stores its own.
  rig.recovery.items[kKept] = png(layerWith({{0, 1}, {2, 2}}));  // never restored
  rig.tap(0, 0);
  rig.storage.readOnly = true;
  endBoard(rig.engine);
  // The result is the union of both layers: (0, 0) from this run, (0, 1) and (2, 2) from the
  // earlier one. Overwriting would lose the last two.
  const engine::Texture layer = decoded(rig.recovery.items[kKept]);
  EXPECT_EQ(layer.get_pixel(0, 0), kRed) << "this run's cell";
  EXPECT_EQ(layer.get_pixel(0, 1), kRed) << "the earlier run's cells";
  EXPECT_EQ(layer.get_pixel(2, 2), kBlue);
  EXPECT_EQ(layer.get_pixel(2, 0), kClear) << "and no other";
}

// An accepted name stands for an answer already given, so the board restores without asking. The
// kept layer replaces the older progress, is saved at once, and only then leaves the recovery
// store.
TEST(BoardRestore, AnAcceptedPaintingGoesOnItsBoardInPlaceOfTheQuestionAndIsSaved) {
  QuitRig rig;
  rig.storage.files[BoardRig::kProgress] = png(layerWith({{0, 0}}));  // older progress
  rig.recovery.items[kKept] = png(layerWith({{0, 0}, {0, 1}, {2, 2}}));
  AcceptedRecovery::name = kKept;
  rig.openBoard();
  EXPECT_FALSE(rig.gm->resumePanel->active_self()) << "no resume question";
  EXPECT_EQ(rig.colorAt(0, 1), kRed);
  EXPECT_EQ(rig.colorAt(2, 2), kBlue);
  EXPECT_EQ(rig.saved().get_pixel(2, 2), kBlue) << "saved as leaving saves";
  EXPECT_TRUE(rig.hasFile(BoardRig::kThumbnail));
  // The older progress held only (0, 0), so a clear (0, 1) tells the file set aside from the
  // restored painting, where that cell is red.
  EXPECT_EQ(
      decoded(rig.storage.files[std::string(BoardRig::kProgress) + ".replaced"]).get_pixel(0, 1),
      kClear)
      << "the progress it replaced, kept aside";
  EXPECT_TRUE(rig.recovery.items.empty()) << "restored: the kept files go";
  EXPECT_EQ(widgets::text(*rig.find("UI/Toast/Message")), GameManager::kRestoredMessage);
  EXPECT_FALSE(AcceptedRecovery::name);
  rig.tap(2, 0);  // red is still selected
  EXPECT_EQ(rig.colorAt(2, 0), kRed) << "the board goes on from there";
}

TEST(BoardRestore, WhileTheSaveFailsTheKeptPaintingStaysUntilASaveWorks) {
  QuitRig rig;
  // Read-only before the board opens, so the save that belongs to the restore fails. The painting
  // must still appear on the board, and its kept copy must stay because it is the only stored one.
  rig.storage.readOnly = true;
  rig.recovery.items[kKept] = png(layerWith({{0, 1}}));
  AcceptedRecovery::name = kKept;
  rig.openBoard();
  EXPECT_EQ(rig.colorAt(0, 1), kRed);
  EXPECT_EQ(widgets::text(*rig.find("UI/Toast/Message")), GameManager::kSaveFailedMessage);
  EXPECT_EQ(rig.recovery.items.count(kKept), 1u);
  rig.storage.readOnly = false;
  // The first save that works also ends the need for the kept copy; removing it earlier could lose
  // the painting.
  suspendBoard(rig.engine);
  EXPECT_EQ(rig.saved().get_pixel(0, 1), kRed);
  EXPECT_TRUE(rig.recovery.items.empty());
}

// Kept bytes the board cannot use are set aside; the board opens as it would have.
struct UnusableCase {
  const char* what;
  // A plain function pointer, which lambdas without captures convert to, so the bytes are made
  // when the test runs and not when the rows are registered.
  std::vector<uint8_t> (*bytes)();
  friend void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.what; }
};

class BoardRestoreUnusable : public ::testing::TestWithParam<UnusableCase> {};

// Setting aside moves the bytes out of the way without deleting them. The board then starts fresh
// with both colours in its palette and writes no progress, since nothing has been painted.
TEST_P(BoardRestoreUnusable, IsSetAsideAndSaidSo) {
  QuitRig rig;
  rig.recovery.items[kKept] = GetParam().bytes();
  AcceptedRecovery::name = kKept;
  rig.openBoard();
  EXPECT_EQ(rig.recovery.setAside, std::vector<std::string>{kKept});
  EXPECT_EQ(widgets::text(*rig.find("UI/Toast/Message")), GameManager::kRecoveryUnreadableMessage);
  EXPECT_EQ(rig.paletteSize(), 2) << "a fresh board";
  EXPECT_EQ(rig.colorAt(0, 0), (kClear));
  EXPECT_FALSE(rig.hasFile(BoardRig::kProgress)) << "nothing written over";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardRestoreUnusable,
    ::testing::Values(UnusableCase{"not a PNG",
                                   [] {
                                     return std::vector<uint8_t>{'n', 'o', 'p', 'e'};
                                   }},
                      UnusableCase{"a PNG of another size",
                                   [] { return png(engine::Texture(4, 3)); }},
                      UnusableCase{"a layer in colours the picture has not got",
                                   [] {
                                     // The size is right this time, so only the check of the
                                     // colours can reject it: green is not in the legend of
                                     // twoColours.
                                     engine::Texture t(3, 3);
                                     t.set_pixel(0, 0, kGreen);
                                     return png(t);
                                   }},
                      UnusableCase{"the unnumbered cell painted",
                                   [] {
                                     auto t = layerWith({{0, 0}});
                                     // Cell (0, 0) is correct and red is a colour of the picture,
                                     // so only the rule that (1, 1) takes no paint can reject this
                                     // layer.
                                     t.set_pixel(1, 1, kRed);
                                     return png(t);
                                   }},
                      UnusableCase{"a PNG cut short",
                                   [] {
                                     auto b = png(layerWith({{0, 0}}));
                                     // The start of the file stays intact, so unlike the
                                     // four-letter case this one gets past a look at the first
                                     // bytes and fails further in.
                                     b.resize(b.size() / 2);
                                     return b;
                                   }}),
    [](const auto& info) { return test::case_name(info.index, info.param.what); });

// A kept painting on a board reached without Home's offer (--board, the picture list): asked
// about only when it is newer than the saved progress (written at time 1).
struct BoardOfferCase {
  const char* what;
  bool progress;   // saved progress of cell (0, 0)
  int64_t keptAt;  // the kept painting has (0, 1) and (2, 2)
  bool offered;    // else set aside as older
  bool restore;    // the answer
  friend void PrintTo(const BoardOfferCase& c, std::ostream* os) { *os << c.what; }
};

class BoardOffer : public ::testing::TestWithParam<BoardOfferCase> {};

// No name is accepted beforehand, so the board itself has to compare the times. A newer painting
// is offered through the resume panel; otherwise it is set aside and the usual question appears.
TEST_P(BoardOffer, AsksOnlyAboutANewerPaintingAndLosesNeitherOne) {
  const BoardOfferCase& c = GetParam();
  QuitRig rig;
  if (c.progress) {
    const auto bytes = png(layerWith({{0, 0}}));
    // Written through write_all and not straight into files, so that the save gets the time that
    // keptAt is compared with.
    ASSERT_TRUE(rig.storage.write_all(BoardRig::kProgress, bytes));
  }
  rig.recovery.items[kKept] = png(layerWith({{0, 1}, {2, 2}}));
  rig.recovery.times[kKept] = c.keptAt;
  rig.openBoard();
  rig.seconds(0.5f);
  const std::string replaced = std::string(BoardRig::kProgress) + ".replaced";
  if (!c.offered) {
    // Renamed with ".older" and not dropped, so the user's work still exists although the board
    // does not offer it.
    EXPECT_EQ(rig.recovery.asideAs, std::vector<std::string>{std::string(kKept) + ".older"});
    EXPECT_EQ(widgets::text(*rig.find("UI/Toast/Message")), kOlderKeptMessage);
    EXPECT_TRUE(rig.gm->resumePanel->active_self()) << "the usual resume question";
    EXPECT_EQ(widgets::text(*rig.find("UI/ResumePanel/Box/Question")),
              "Continue where you left off?");
    return;
  }
  // The panel is the one used for resuming, so the question and the button label are checked to be
  // sure which of the two questions is showing.
  ASSERT_TRUE(rig.gm->resumePanel->active_self());
  EXPECT_EQ(widgets::text(*rig.find("UI/ResumePanel/Box/Question")), kRestoreQuestion);
  EXPECT_EQ(widgets::text(*rig.find("UI/ResumePanel/Box/Yes/Label")), "Restore");
  rig.tap(0, 0);
  EXPECT_EQ(rig.colorAt(0, 0), kClear) << "the question blocks the board";
  rig.press(c.restore ? "UI/ResumePanel/Box/Yes" : "UI/ResumePanel/Box/No");
  rig.seconds(0.5f);
  EXPECT_FALSE(rig.gm->resumePanel->active_self());
  // Either answer empties the store: Restore because the painting is now saved as progress, No
  // because the user gave it up.
  EXPECT_TRUE(rig.recovery.items.empty()) << "restored and saved, or declined";
  EXPECT_TRUE(rig.recovery.setAside.empty());
  if (c.restore) {
    EXPECT_EQ(rig.saved().get_pixel(0, 1), kRed);
    EXPECT_EQ(rig.saved().get_pixel(2, 2), kBlue);
    // Restoring replaces and does not merge: (0, 0) was painted only in the saved progress, so it
    // is clear afterwards and survives only in the ".replaced" file.
    EXPECT_EQ(rig.colorAt(0, 0), kClear);
    EXPECT_EQ(rig.hasFile(replaced), c.progress) << "the replaced progress kept aside";
    if (c.progress) {
      EXPECT_EQ(decoded(rig.storage.files[replaced]).get_pixel(0, 0), kRed);
    }
  } else {
    EXPECT_EQ(rig.colorAt(0, 1), kClear) << "declined";
    EXPECT_EQ(rig.colorAt(0, 0), c.progress ? kRed : kClear) << "the saved progress goes on";
    // Declining writes nothing: a progress file exists afterwards only if there was one before.
    EXPECT_EQ(rig.hasFile(BoardRig::kProgress), c.progress);
    EXPECT_FALSE(rig.hasFile(replaced));
  }
  rig.tap(2, 0);
  EXPECT_EQ(rig.colorAt(2, 0), kRed) << "the board is ready";
}

// The fields are, in order: progress, keptAt, offered, restore. Saved progress has time 1, so 2 is
// newer and is offered; 1 is a tie and counts as older, as does 0. Without progress there is
// nothing to compare with, and the painting is offered.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardOffer,
    ::testing::Values(BoardOfferCase{"no progress, restored", false, 5, true, true},
                      BoardOfferCase{"no progress, discarded", false, 5, true, false},
                      BoardOfferCase{"newer, restored", true, 2, true, true},
                      BoardOfferCase{"newer, discarded", true, 2, true, false},
                      BoardOfferCase{"kept as the progress was saved", true, 1, false, false},
                      BoardOfferCase{"older", true, 0, false, false}),
    [](const auto& info) { return test::case_name(info.index, info.param.what); });

// This board shows picture 0 of category 0, but the accepted name belongs to picture 1. The name
// is used up all the same, while the painting stays in the store for its own board.
TEST(BoardRestore, APaintingOfAnotherPictureStaysKeptAndOffTheBoard) {
  QuitRig rig;
  rig.recovery.items["List-0-1c.png"] = png(layerWith({{0, 0}}));
  AcceptedRecovery::name = "List-0-1c.png";
  rig.openBoard();
  EXPECT_EQ(rig.colorAt(0, 0), (kClear));
  EXPECT_EQ(rig.recovery.items.count("List-0-1c.png"), 1u);
  EXPECT_FALSE(AcceptedRecovery::name) << "taken once, by the next board";
}

// The names paintings are kept under, and the pictures they stand for.
struct NameCase {
  const char* name;
  // Empty when the name is not one that recoveryName would write; such a name must not be matched
  // to a picture.
  std::optional<PictureRef> picture;
  friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

class KeptNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(KeptNames, NameThePictureTheyBelongTo) {
  const NameCase& c = GetParam();
  EXPECT_EQ(pictureOfRecoveryName(c.name), c.picture);
  // The way back is checked only for valid names. It shows that writing and reading agree exactly,
  // so a painting is found again under the name it was kept under.
  if (c.picture) {
    EXPECT_EQ(recoveryName(*c.picture), c.name) << "and back";
  }
}

// The fields are, in order: camera flag, category, picture, photo number. The unused ones are
// zero, and the parser must leave them so for the comparison to hold.
PictureRef catalogue(int c, int i) {
  return {false, c, i, 0};
}
PictureRef camera(int n) {
  return {true, 0, 0, n};
}

// The valid rows sit on the limits, such as 126 beside the rejected 127. Of the others, "03" would
// name the same picture in a second way, "-1" carries a sign, and 99999999999 is larger than a
// 32-bit int can hold, so it must be refused and not wrapped to some other photo.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptNames,
    ::testing::Values(NameCase{"List-3-7c.png", catalogue(3, 7)},
                      NameCase{"List-0-126c.png", catalogue(0, 126)},  // the last of Animals
                      NameCase{"Camera-12c.png", camera(12)}, NameCase{"Camera-0c.png", camera(0)},
                      NameCase{"List-0-127c.png", std::nullopt},  // past the category's end
                      NameCase{"List-10-0c.png", std::nullopt},   // no such category
                      NameCase{"List-03-7c.png", std::nullopt},   // not as the files write it
                      NameCase{"List-3-7.png", std::nullopt},     // a thumbnail's name
                      NameCase{"List-3c.png", std::nullopt},
                      NameCase{"Camera--1c.png", std::nullopt},
                      NameCase{"Camera-99999999999c.png", std::nullopt},
                      NameCase{"Camera-12c.png.unreadable", std::nullopt}),
    [](const auto& info) { return test::case_name(info.index, info.param.name); });

// Catalogue pictures count from 0 inside and from 1 in the title, so index 27 reads "picture 28".
// A photo keeps its own number: 12 stays 12.
TEST(KeptNames, TitlesAreThePicturesAsPeopleKnowThem) {
  EXPECT_EQ(pictureTitle(catalogue(0, 0)), "Animals, picture 1");
  EXPECT_EQ(pictureTitle(catalogue(9, 27)), "Others, picture 28");
  EXPECT_EQ(pictureTitle(camera(12)), "Your photo 12");
}

}  // namespace
}  // namespace tessera
