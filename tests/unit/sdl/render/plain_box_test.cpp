// SPDX-License-Identifier: Apache-2.0
// A sized image copied around its plain box shows exactly as one blended copy of it would, and
// the box holds only pixels of one kind (all clear or all opaque).
#include "backends/sdl/render/plain_box.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "backends/sdl/sdl_handles.h"
#include "tests/unit/sdl/sdl_suite.h"
#include "tests/unit/test_names.h"

namespace sdl {
namespace {

// An image by the alpha of each pixel (x, y) of w x h; its colour varies with the place.
struct ImageCase {
  std::string name;
  int w, h;
  std::function<int(int x, int y)> alpha;
  SDL_Rect box;  // the plain box it should have
  bool opaque;
};
void PrintTo(const ImageCase& c, std::ostream* os) {
  *os << c.name;
}

// 0 or 255 inside a border `b` thick, `edge` in the border.
std::function<int(int, int)> framed(int w, int h, int b, int inside, int edge) {
  return [=](int x, int y) { return x < b || y < b || x >= w - b || y >= h - b ? edge : inside; };
}

SurfacePtr image_of(const ImageCase& c) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32));
  auto* p = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      uint8_t* px = p + y * s->pitch + x * 4;
      px[0] = uint8_t(x * 7);
      px[1] = uint8_t(y * 5);
      px[2] = uint8_t(x * y);
      px[3] = uint8_t(c.alpha(x, y));
    }
  return s;
}

const ImageCase kImages[] = {
    // A cell's outline: a soft ring round a clear middle.
    {"ring", 60, 40, framed(60, 40, 3, 0, 90), {3, 3, 54, 34}, false},
    // A cell: opaque, its corners and edge soft.
    {"soft_edged_card", 50, 50, framed(50, 50, 2, 255, 128), {2, 2, 46, 46}, true},
    {"all_opaque", 30, 20, [](int, int) { return 255; }, {0, 0, 30, 20}, true},
    // A clear plus sign: the middle row's run is widest, the rows above and below it hold less.
    {"clear_plus",
     40,
     40,
     [](int x, int y) {
       const bool bar = y >= 17 && y < 23 && x >= 2 && x < 38;
       const bool post = x >= 17 && x < 23 && y >= 2 && y < 38;
       return bar || post ? 0 : 200;
     },
     {2, 17, 36, 6},
     false},
    // A thin clear bar through a tall clear post: grown down the middle column it is larger.
    {"clear_post_with_bar",
     40,
     40,
     [](int x, int y) {
       const bool bar = y == 20 && x >= 2 && x < 38;
       const bool post = x >= 12 && x < 28 && y >= 2 && y < 38;
       return bar || post ? 0 : 255;
     },
     {12, 2, 16, 36},
     false},
    // Half see-through in the middle: nothing to skip.
    {"glass", 40, 40, [](int, int) { return 128; }, {0, 0, 0, 0}, false},
};

// Each output format the UI draws onto (a software window and its frame target).
const Uint32 kOutputs[] = {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888};

class PlainBoxTest : public testing::SdlSuite, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(PlainBoxTest, BoxHoldsOneKindAndTheSplitCopyIsTheWholeCopy) {
  const ImageCase& c = GetParam();
  SurfacePtr image = image_of(c);
  const PlainBox plain = plain_box_of(*image);
  EXPECT_EQ(plain.box.x, c.box.x);
  EXPECT_EQ(plain.box.y, c.box.y);
  EXPECT_EQ(plain.box.w, c.box.w);
  EXPECT_EQ(plain.box.h, c.box.h);
  if (plain.box.w > 0) {
    EXPECT_EQ(plain.opaque, c.opaque);
  }
  for (int y = plain.box.y; y < plain.box.y + plain.box.h; ++y)
    for (int x = plain.box.x; x < plain.box.x + plain.box.w; ++x)
      ASSERT_EQ(c.alpha(x, y), plain.opaque ? 255 : 0) << x << "," << y;

  for (const Uint32 format : kOutputs) {
    // Over a background of every kind of pixel, clipped through the image's middle as a
    // scrolled list's edge clips it.
    const auto draw = [&](bool split) {
      SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, c.w + 20, c.h + 20, 32, format));
      for (int y = 0; y < out->h; ++y)
        for (int x = 0; x < out->w; ++x)
          static_cast<Uint32*>(out->pixels)[y * out->w + x] = Uint32(x * 2654435761u ^ y * 40503u);
      RendererPtr r(SDL_CreateSoftwareRenderer(out.get()));
      TexturePtr t(SDL_CreateTextureFromSurface(r.get(), image.get()));
      SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
      const SDL_Rect clip{0, 0, c.w + 20, 10 + c.h / 2 + 3};
      SDL_RenderSetClipRect(r.get(), &clip);
      const SDL_Rect at{7, 9, c.w, c.h};
      if (split)
        copy_around_plain(r.get(), t.get(), plain, at);
      else
        SDL_RenderCopy(r.get(), t.get(), nullptr, &at);
      SDL_RenderPresent(r.get());
      SDL_BlendMode mode = SDL_BLENDMODE_NONE;
      SDL_GetTextureBlendMode(t.get(), &mode);
      EXPECT_EQ(mode, SDL_BLENDMODE_BLEND) << "the image keeps its blend mode";
      return std::string(static_cast<const char*>(out->pixels), std::size_t(out->pitch) * out->h);
    };
    EXPECT_TRUE(draw(true) == draw(false)) << SDL_GetPixelFormatName(format);
  }
}

INSTANTIATE_TEST_SUITE_P(Images, PlainBoxTest, ::testing::ValuesIn(kImages), [](const auto& info) {
  return test::case_name(info.index, info.param.name);
});

}  // namespace
}  // namespace sdl
