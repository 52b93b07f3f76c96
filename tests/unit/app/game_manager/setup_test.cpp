// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "app/board/board_widgets.h"
#include "board_rig.h"
#include "engine/ui/canvas_group.h"

namespace tessera::testing {
namespace {

// A picture whose colour image is missing or damaged opens as an empty board that says so,
// rather than as an empty board that looks like a fault.
TEST(GameManagerSetUp, APictureThatCannotBeOpenedSaysSo) {
  for (const std::vector<uint8_t>& colour : {std::vector<uint8_t>{}, std::vector<uint8_t>{1, 2}}) {
    BoardRig rig(fourColours());
    rig.resources.files["List/0/Color/0"] = colour;
    rig.open();
    rig.frame();
    EXPECT_EQ(widgets::text(*rig.find("UI/Toast/Message")), GameManager::kPictureUnreadableMessage);
    EXPECT_EQ(rig.find("UI/Toast")->get<engine::CanvasGroup>()->alpha, 1);
  }
}

TEST(GameManagerSetUp, AWholePictureOpensWithoutAMessage) {
  BoardRig rig(fourColours());
  rig.open();
  rig.frame();
  EXPECT_NE(widgets::text(*rig.find("UI/Toast/Message")), GameManager::kPictureUnreadableMessage);
}

}  // namespace
}  // namespace tessera::testing
