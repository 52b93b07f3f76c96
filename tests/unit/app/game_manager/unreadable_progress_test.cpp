// SPDX-License-Identifier: Apache-2.0
// Saved progress that cannot be read is kept under another name and never written over; where
// it cannot even be moved, the board paints but saves nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "board_rig.h"
#include "engine/ui/canvas_group.h"
#include "tests/unit/app/doubles/bad_files.h"

namespace tessera::testing {
namespace {

using engine::Color;
using engine::Texture;

// Red is palette 0 (4 cells), blue 1 (4 cells); (1,1) is unnumbered.
Art twoColours() {
  return {{"rbb",  //
           "r.b",  //
           "rbr"},
          {{'r', kRed}, {'b', kBlue}}};
}

// A good progress file of twoColours() with red's bottom cell painted.
std::vector<uint8_t> goodProgress() {
  Texture t(3, 3);
  t.set_pixel(0, 0, kRed);
  t.set_pixel(1, 1, Color::white());
  return png(t);
}

constexpr const char* kKept = "List/0/0c.png.unreadable";

std::string toast(BoardRig& rig) {
  return widgets::text(*rig.find("UI/Toast/Message"));
}
bool toastShowing(BoardRig& rig) {
  return rig.find("UI/Toast")->get<engine::CanvasGroup>()->alpha == 1;
}

struct Unreadable {
  const char* name;
  std::function<std::vector<uint8_t>()> bytes;
  friend void PrintTo(const Unreadable& c, std::ostream* os) { *os << c.name; }
};

class GameManagerUnreadableProgress : public ::testing::TestWithParam<Unreadable> {};

// The file is renamed with its bytes as they were, the board starts afresh without the
// question and says so, the thumbnail is left alone, and the next save makes a new file.
TEST_P(GameManagerUnreadableProgress, IsKeptAsideAndTheBoardStartsAfresh) {
  BoardRig rig(twoColours());
  const std::vector<uint8_t> bad = GetParam().bytes();
  const std::vector<uint8_t> thumbnail = png(rig.art.grey());
  rig.storage.files[BoardRig::kProgress] = bad;
  rig.storage.files[BoardRig::kThumbnail] = thumbnail;
  rig.open();
  rig.frame();

  EXPECT_FALSE(rig.gm->resumePanel->active_self()) << "no resume question";
  EXPECT_EQ(toast(rig), GameManager::kProgressSetAsideMessage);
  EXPECT_TRUE(toastShowing(rig));
  EXPECT_FALSE(rig.hasFile(BoardRig::kProgress));
  ASSERT_TRUE(rig.hasFile(kKept));
  EXPECT_EQ(rig.storage.files[kKept], bad) << "kept byte for byte";
  EXPECT_EQ(rig.storage.files[BoardRig::kThumbnail], thumbnail);
  EXPECT_EQ(rig.paletteSize(), 2);
  EXPECT_EQ(rig.gm->totalColorPixels, 0);
  EXPECT_EQ(rig.colorAt(1, 1), Color::white()) << "laid out as a fresh board";
  EXPECT_EQ(rig.colorAt(0, 2), Color::clear());

  rig.tap(0, 0);
  rig.gm->back();
  EXPECT_TRUE(rig.leftForMissingScreen("Gallery"));
  const Texture saved = decoded(rig.storage.files[BoardRig::kProgress]);
  EXPECT_EQ(saved.get_pixel(0, 0), kRed);
  EXPECT_EQ(saved.get_pixel(0, 1), Color::clear());
  EXPECT_EQ(rig.storage.files[kKept], bad) << "the kept copy is never written";
}

INSTANTIATE_TEST_SUITE_P(
    Files, GameManagerUnreadableProgress,
    ::testing::Values(
        Unreadable{"Empty", [] { return std::vector<uint8_t>{}; }},
        Unreadable{"Truncated", [] { return truncated(goodProgress(), 40); }},
        Unreadable{"Random", [] { return noise(300); }},
        Unreadable{"WrongSize", [] { return png(Texture(4, 3)); }},
        // A picture without alpha: every cell opaque in one colour.
        Unreadable{"WithoutAlpha",
                   [] {
                     Texture rgb(3, 3, engine::PixelFormat::RGB24);
                     rgb.fill(kBlue);
                     return png(rgb);
                   }},
        // Another picture's colour image of the same size.
        Unreadable{
            "AnotherPicture",
            [] {
              return png(Art{{"gyg", "ygy", "gyg"}, {{'g', kGreen}, {'y', kYellow}}}.texture());
            }},
        Unreadable{"HugeHeader", [] { return hugeHeaderPng(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameManagerUnreadableProgressNames, ASecondOneNeverReplacesTheFirst) {
  BoardRig rig(twoColours());
  rig.storage.files[kKept] = {1, 2, 3};
  rig.storage.files[BoardRig::kProgress] = {4, 5, 6};
  rig.open();
  EXPECT_EQ(rig.storage.files[kKept], (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(rig.storage.files[std::string(kKept) + ".2"], (std::vector<uint8_t>{4, 5, 6}));
  EXPECT_FALSE(rig.hasFile(BoardRig::kProgress));
}

// Good progress is offered as before, and resuming it loads what the file holds.
TEST(GameManagerUnreadableProgressNames, GoodProgressIsStillOffered) {
  BoardRig rig(twoColours());
  rig.storage.files[BoardRig::kProgress] = goodProgress();
  rig.open();
  EXPECT_TRUE(rig.gm->resumePanel->active_self());
  rig.gm->yes();
  EXPECT_EQ(rig.colorAt(0, 0), kRed);
  EXPECT_EQ(rig.gm->totalColorPixels, 1);
  EXPECT_FALSE(rig.hasFile(kKept));
}

// A folder where nothing can be renamed: the board paints, but neither autosave, suspend nor
// leaving ever writes, and leaving says why before it lets the user go.
TEST(GameManagerReadOnlyProgress, PaintsButNeverWritesAndSaysSoOnLeaving) {
  BoardRig rig(twoColours());
  const std::vector<uint8_t> bad = noise(64);
  rig.storage.files[BoardRig::kProgress] = bad;
  rig.storage.readOnly = true;
  rig.open();
  rig.frame();
  EXPECT_FALSE(rig.gm->resumePanel->active_self());
  EXPECT_EQ(toast(rig), GameManager::kProgressReadOnlyMessage);

  rig.storage.readOnly = false;  // even if the folder becomes writable, this run never writes
  rig.tap(0, 0);
  EXPECT_EQ(rig.colorAt(0, 0), kRed) << "painting works";
  rig.seconds(GameManager::kAutosaveSeconds + 1);
  suspendBoard(rig.engine);
  rig.gm->back();
  rig.frame();
  EXPECT_EQ(rig.engine.current_screen(), "Main") << "the first try stays and says why";
  EXPECT_EQ(toast(rig), GameManager::kReadOnlyLeaveMessage);
  EXPECT_TRUE(toastShowing(rig));
  rig.gm->back();
  EXPECT_TRUE(rig.leftForMissingScreen("Gallery"));
  EXPECT_EQ(rig.storage.files[BoardRig::kProgress], bad);
  EXPECT_FALSE(rig.hasFile(BoardRig::kThumbnail));
  for (const std::string& line : rig.storage.log)
    EXPECT_FALSE(line.starts_with("write") || line.starts_with("remove")) << line;
}

// Without its picture, progress cannot be judged: it is neither offered, moved nor written.
TEST(GameManagerReadOnlyProgress, APictureThatCannotBeOpenedLeavesItsProgressAlone) {
  BoardRig rig(twoColours());
  rig.resources.files["List/0/Color/0"] = {1, 2, 3};
  rig.storage.files[BoardRig::kProgress] = goodProgress();
  rig.open();
  EXPECT_FALSE(rig.gm->resumePanel->active_self());
  EXPECT_EQ(toast(rig), GameManager::kPictureUnreadableMessage);
  rig.gm->back();
  EXPECT_EQ(rig.storage.files[BoardRig::kProgress], goodProgress());
  EXPECT_FALSE(rig.hasFile(kKept));
  EXPECT_TRUE(std::none_of(rig.storage.log.begin(), rig.storage.log.end(),
                           [](const std::string& l) { return l.starts_with("write"); }));
}

}  // namespace
}  // namespace tessera::testing
