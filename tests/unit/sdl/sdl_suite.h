// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

namespace sdl::testing {

// A test suite that draws: SDL's video (dummy driver) and SDL_ttf around the whole suite.
class SdlSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    ASSERT_EQ(TTF_Init(), 0);
  }
  static void TearDownTestSuite() {
    TTF_Quit();
    SDL_Quit();
  }
};

}  // namespace sdl::testing
