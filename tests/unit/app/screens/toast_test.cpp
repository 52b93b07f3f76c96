// SPDX-License-Identifier: Apache-2.0
#include "app/screens/toast.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"

namespace tessera {
namespace {

// Checks the toast's life as the shared Toast::current and the timing of its hides, stepping the
// engine in 0.1 s frames and reading the canvas group's alpha, 1 when shown and 0 when hidden.
// Each Show() starts a delay that a later Show() does not cancel, so a message can vanish before
// its own time is up.
TEST(Toast, IsCreatedHiddenAndRegistersAsCurrent) {
  engine::Engine engine;
  engine::Object& toast = makeToast(engine.scene().create("Canvas"));
  Toast* t = toast.get<Toast>();
  EXPECT_EQ(Toast::current, t);
  ASSERT_NE(t->_canvasGroup, nullptr);
  ASSERT_NE(t->toast_Text, nullptr);
  EXPECT_EQ(t->_canvasGroup->alpha, 0);
  toast.destroy();
  // The frame lets the destruction take effect before current is read.
  engine.frame(0.1f);
  EXPECT_EQ(Toast::current, nullptr) << "a destroyed toast is never used";
}

TEST(Toast, AnEarlierHideStillFiresAndHidesTheNewerMessage) {
  engine::Engine engine;
  makeToast(engine.scene().create("Canvas"));
  Toast& toast = *Toast::current;
  toast.Show("Already colored ", 1.5f);  // at 0 s
  EXPECT_EQ(toast._canvasGroup->alpha, 1);
  for (int i = 0; i < 10; ++i) engine.frame(0.1f);
  toast.Show("Saved to Gallery ", 1.5f);  // at 1 s
  EXPECT_EQ(toast.toast_Text->text, "Saved to Gallery ");
  for (int i = 0; i < 4; ++i) engine.frame(0.1f);
  EXPECT_EQ(toast._canvasGroup->alpha, 1) << "1.4 s";
  engine.frame(0.1f);
  EXPECT_EQ(toast._canvasGroup->alpha, 0) << "1.5 s: the first delay hides the second message";
  // Its own delay would end at 6.5 s. The hide seen at 2.5 s comes from the message shown at 1 s
  // for 1.5 s.
  toast.Show("again", 5);
  for (int i = 0; i < 9; ++i) engine.frame(0.1f);
  EXPECT_EQ(toast._canvasGroup->alpha, 1) << "2.4 s";
  engine.frame(0.1f);
  EXPECT_EQ(toast._canvasGroup->alpha, 0) << "2.5 s: the second delay hides the third message";
}

}  // namespace
}  // namespace tessera
