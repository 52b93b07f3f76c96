// SPDX-License-Identifier: Apache-2.0
// A file dropped on the window reaches the engine's input as a drop with its path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/sdl/input/event_translator.h"

namespace sdl {
namespace {

TEST(EventTranslator, ADroppedFileBecomesADropWithItsPath) {
  EventTranslator translator;
  std::string name = "/home/me/Pictures/cat 1.jpg";
  SDL_Event e{};
  e.type = SDL_DROPFILE;
  e.drop.file = name.data();
  std::vector<engine::InputEvent> out;
  EXPECT_TRUE(translator.translate(e, out));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, engine::InputEvent::Kind::Drop);
  EXPECT_EQ(out[0].text, "/home/me/Pictures/cat 1.jpg");

  e.drop.file = nullptr;  // a drop SDL could not name
  out.clear();
  EXPECT_TRUE(translator.translate(e, out));
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace sdl
