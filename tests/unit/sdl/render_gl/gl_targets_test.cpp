// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/render/gl_targets.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "backends/sdl/sdl_handles.h"
#include "tests/unit/test_names.h"

namespace sdl {
namespace {

// SDL's OpenGL renderer in a hidden window: the window tests run this under Xvfb; without a
// display there is no GL to test.
class GlRendererSuite : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!SDL_getenv("DISPLAY")) GTEST_SKIP() << "no display, so no OpenGL renderer";
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_.reset(SDL_CreateWindow("gl targets", 0, 0, 64, 64, SDL_WINDOW_HIDDEN));
    ASSERT_TRUE(window_) << SDL_GetError();
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer_) GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
    targets_.emplace(renderer_.get());
    ASSERT_TRUE(targets_->active());
  }
  void TearDown() override {
    targets_.reset();
    renderer_.reset();
    window_.reset();
    SDL_Quit();
  }

  TexturePtr target(int w, int h) {
    TexturePtr t(
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h));
    EXPECT_TRUE(t) << SDL_GetError();
    return t;
  }
  // Fills `t` (made current for that) with an opaque colour.
  void fill(SDL_Texture* t, SDL_Color c) {
    SDL_SetRenderTarget(renderer_.get(), t);
    SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_.get());
  }

  WindowPtr window_;
  RendererPtr renderer_;
  std::optional<GlTargets> targets_;
};

// Bytes the allocator has handed out and not had back (where the software GL driver keeps
// texture storage).
size_t allocated() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

TEST_F(GlRendererSuite, TargetsOfEverNewSizesGiveTheirStorageBack) {
  // Each size drawn into once: without the detach, the framebuffer of every size keeps its
  // texture's 1 MB.
  constexpr int kSizes = 32;
  for (int i = 0; i < 2; ++i) fill(target(512 + kSizes + i, 512).get(), {1, 2, 3, 255});
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  SDL_RenderPresent(renderer_.get());
  const size_t before = allocated();
  for (int i = 0; i < kSizes; ++i) {
    TexturePtr t = target(512 + i, 512);
    fill(t.get(), {200, 10, 10, 255});
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    SDL_RenderPresent(renderer_.get());
  }
  const size_t after = allocated();
  EXPECT_LT(after, before + size_t(kSizes) * 512 * 512 * 4 / 4)
      << "kept " << (after - before) / 1024 << " KB";
}

struct StateCase {
  const char* name;
  bool other_target;  // drawing into another target (else into the window)
  bool clipped;
  bool destroy_current;  // the texture destroyed is the current target
};
void PrintTo(const StateCase& c, std::ostream* os) {
  *os << c.name;
}

class GlTargetsState : public GlRendererSuite, public ::testing::WithParamInterface<StateCase> {};

// Where drawing goes, and what clips it, is what it was before a texture was destroyed: a
// fill after the destroy lands on the same target inside the same clip.
TEST_P(GlTargetsState, DestroyingATargetKeepsWhereDrawingGoes) {
  const StateCase& c = GetParam();
  TexturePtr other = target(32, 32);
  TexturePtr doomed = target(16, 16);
  fill(other.get(), {0, 0, 0, 255});
  fill(doomed.get(), {9, 9, 9, 255});
  SDL_Texture* const current = c.destroy_current ? doomed.get()
                               : c.other_target  ? other.get()
                                                 : nullptr;
  SDL_SetRenderTarget(renderer_.get(), current);
  const SDL_Rect clip{4, 8, 10, 6};
  if (c.clipped) SDL_RenderSetClipRect(renderer_.get(), &clip);
  SDL_Rect viewport_before{};
  SDL_RenderGetViewport(renderer_.get(), &viewport_before);

  doomed.reset();

  EXPECT_EQ(SDL_GetRenderTarget(renderer_.get()), c.destroy_current ? nullptr : current);
  if (c.destroy_current) return;  // SDL itself goes back to the window then
  SDL_Rect viewport{}, clip_now{};
  SDL_RenderGetViewport(renderer_.get(), &viewport);
  SDL_RenderGetClipRect(renderer_.get(), &clip_now);
  EXPECT_TRUE(SDL_RectEquals(&viewport, &viewport_before));
  EXPECT_EQ(SDL_RenderIsClipEnabled(renderer_.get()) == SDL_TRUE, c.clipped);
  if (c.clipped) {
    EXPECT_TRUE(SDL_RectEquals(&clip_now, &clip));
  }
  if (!c.other_target) return;

  SDL_SetRenderDrawColor(renderer_.get(), 250, 0, 0, 255);
  SDL_RenderFillRect(renderer_.get(), nullptr);
  std::vector<uint32_t> px(32 * 32);
  ASSERT_EQ(
      SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), 32 * 4), 0)
      << SDL_GetError();
  int red = 0;
  for (uint32_t p : px) red += (p & 0xff) == 250;
  EXPECT_EQ(red, c.clipped ? clip.w * clip.h : 32 * 32);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlTargetsState,
    ::testing::Values(StateCase{"window", false, false, false},
                      StateCase{"window clipped", false, true, false},
                      StateCase{"other target", true, false, false},
                      StateCase{"other target clipped", true, true, false},
                      StateCase{"the destroyed target itself", false, false, true}),
    [](const auto& info) { return test::case_name(info.index, info.param.name); });

TEST_F(GlRendererSuite, ATextureOfAnotherRendererIsDestroyedAsIs) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
  RendererPtr software(SDL_CreateSoftwareRenderer(surface.get()));
  ASSERT_TRUE(software);
  TexturePtr mine = target(8, 8);
  SDL_SetRenderTarget(renderer_.get(), mine.get());
  TexturePtr theirs(
      SDL_CreateTexture(software.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 8, 8));
  ASSERT_TRUE(theirs);
  theirs.reset();
  EXPECT_EQ(SDL_GetRenderTarget(renderer_.get()), mine.get());
  SDL_SetRenderTarget(renderer_.get(), nullptr);
}

TEST(GlTargets, ASoftwareRendererIsLeftAlone) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
  RendererPtr software(SDL_CreateSoftwareRenderer(surface.get()));
  ASSERT_TRUE(software);
  EXPECT_FALSE(GlTargets(software.get()).active());
}

}  // namespace
}  // namespace sdl
