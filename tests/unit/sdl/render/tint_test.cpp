// SPDX-License-Identifier: Apache-2.0
// Our tint of pixels in memory stands in for SDL's modulating copy without blending: the same
// bytes for every channel value, every format it reads and every kind of tint.
#include "backends/sdl/render/tint.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "backends/sdl/sdl_handles.h"
#include "tests/unit/test_names.h"

namespace sdl {
namespace {

// Runs tint_into and an SDL blit with colour and alpha modulation over the same source pixels and
// expects no byte to differ. Each of three source formats is paired with each of five tints, and
// every_value() fills the source surface; both results are written as RGBA32, so they compare byte
// by byte. A separate test with hand-written bytes covers row order, pitch and a format that
// channels_of() does not take.
struct TintCase {
  std::string name;
  SDL_Color tint;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's namespace; a
// failing case then prints its name.
void PrintTo(const TintCase& c, std::ostream* os) {
  *os << c.name;
}

struct FormatCase {
  std::string name;
  Uint32 format;
};
void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << c.name;
}

class Tint : public ::testing::TestWithParam<std::tuple<FormatCase, TintCase>> {};

// 256 x 4 pixels: every value in each channel, the channels of a pixel apart, so that a swapped
// channel or another rounding shows.
SurfacePtr every_value(Uint32 format) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 256, 4, 32, format));
  if (!s) return s;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 256; ++x) {
      // Channel k starts 67 further on than the one before, so the pixel at x = 0, y = 0 holds 0,
      // 67, 134, 201. Each row runs through all 256 values and shifts them by 29.
      const auto v = [&](int k) { return Uint8((x + 67 * k + 29 * y) % 256); };
      const Uint32 pixel = SDL_MapRGBA(s->format, v(0), v(1), v(2), v(3));
      auto* row = static_cast<uint8_t*>(s->pixels) + std::size_t(y) * s->pitch;
      // Copies only the format's own bytes, 3 for rgb24 and 4 for the others: a whole Uint32 would
      // spill into the next pixel.
      SDL_memcpy(row + std::size_t(x) * s->format->BytesPerPixel, &pixel, s->format->BytesPerPixel);
    }
  return s;
}

TEST_P(Tint, IsSdlsModulatingCopy) {
  const auto& [format, tint] = GetParam();
  SurfacePtr in = every_value(format.format);
  ASSERT_NE(in, nullptr) << SDL_GetError();
  SurfacePtr ours(SDL_CreateRGBSurfaceWithFormat(0, in->w, in->h, 32, SDL_PIXELFORMAT_RGBA32));
  SurfacePtr sdls(SDL_CreateRGBSurfaceWithFormat(0, in->w, in->h, 32, SDL_PIXELFORMAT_RGBA32));
  ASSERT_TRUE(ours && sdls);

  const auto ch = channels_of(format.format);
  ASSERT_TRUE(ch.has_value());
  tint_into(static_cast<const uint8_t*>(in->pixels), in->pitch, *ch, in->w, in->h, false, tint.tint,
            *ours);
  // SDL gives surfaces with an alpha channel blending by default, which would mix the source with
  // the empty target instead of copying it.
  SDL_SetSurfaceBlendMode(in.get(), SDL_BLENDMODE_NONE);
  SDL_SetSurfaceColorMod(in.get(), tint.tint.r, tint.tint.g, tint.tint.b);
  SDL_SetSurfaceAlphaMod(in.get(), tint.tint.a);
  ASSERT_EQ(SDL_BlitSurface(in.get(), nullptr, sdls.get(), nullptr), 0);

  int differing = 0;
  // Here x counts bytes, four to an output pixel even when the source is rgb24. One pitch serves
  // both surfaces, as they share size and format.
  for (int y = 0; y < in->h; ++y)
    for (int x = 0; x < in->w * 4; ++x) {
      const auto at = std::size_t(y) * ours->pitch + std::size_t(x);
      differing +=
          static_cast<uint8_t*>(ours->pixels)[at] != static_cast<uint8_t*>(sdls->pixels)[at];
    }
  EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Tint,
    ::testing::Combine(::testing::Values(FormatCase{"rgba32", SDL_PIXELFORMAT_RGBA32},
                                         FormatCase{"rgb24", SDL_PIXELFORMAT_RGB24},
                                         FormatCase{"argb8888", SDL_PIXELFORMAT_ARGB8888}),
                       ::testing::Values(TintCase{"none", {255, 255, 255, 255}},
                                         TintCase{"colour", {200, 90, 13, 255}},
                                         TintCase{"see_through", {255, 255, 255, 128}},
                                         TintCase{"both", {37, 255, 141, 77}},
                                         TintCase{"invisible", {10, 20, 30, 0}})),
    [](const auto& info) {
      return test::case_name(info.index,
                             std::get<0>(info.param).name + "_" + std::get<1>(info.param).name);
    });

// Rows go in order or, flipped, the last on top; a wider pitch than the pixels is stepped over.
TEST(TintRows, FlipPutsTheLastRowOnTopAndPitchIsKept) {
  // One pixel a row, then four bytes of padding. A reader that stepped by the pixel width instead
  // of the pitch of 8 would take the 99s for the second row.
  const uint8_t in[2][8] = {{1, 2, 3, 4, 99, 99, 99, 99}, {5, 6, 7, 8, 99, 99, 99, 99}};
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, 1, 2, 32, SDL_PIXELFORMAT_RGBA32));
  ASSERT_NE(out, nullptr);
  const auto ch = channels_of(SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(ch.has_value());
  const auto row = [&](int r) {
    const auto* p = static_cast<uint8_t*>(out->pixels) + std::size_t(r) * out->pitch;
    return std::vector<int>(p, p + 4);
  };
  tint_into(&in[0][0], 8, *ch, 1, 2, false, {255, 255, 255, 255}, *out);
  EXPECT_EQ(row(0), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(row(1), (std::vector<int>{5, 6, 7, 8}));
  // Writes over the result of the call before, so both rows have to change; the white, opaque tint
  // leaves the values as they are.
  tint_into(&in[0][0], 8, *ch, 1, 2, true, {255, 255, 255, 255}, *out);
  EXPECT_EQ(row(0), (std::vector<int>{5, 6, 7, 8}));
  EXPECT_EQ(row(1), (std::vector<int>{1, 2, 3, 4}));
  // RGB565 packs its channels into 5, 6 and 5 bits, not whole bytes, and gets no channel layout.
  EXPECT_FALSE(channels_of(SDL_PIXELFORMAT_RGB565).has_value());
}

}  // namespace
}  // namespace sdl
