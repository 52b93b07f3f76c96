// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/window/desktop_scale.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace sdl {
namespace {

TEST(DesktopScale, XftDpiIsReadFromItsOwnLineOfTheResources) {
  const struct {
    std::string resources;
    std::optional<float> dpi;
  } cases[] = {
      {"Xft.dpi:\t192\n", 192},
      {"Xcursor.size:\t24\nXft.dpi:  144  \nXft.antialias:\t1\n", 144},
      {"Xft.dpi:\t120", 120},  // no newline after the last line
      {"Xft.dpi:\t96\r\n", 96},
      {"Xft.dpi:\t9000\n", std::nullopt},  // a scale of 94: a slip, not a desktop
      {"Xft.dpi:\t\n", std::nullopt},
      {"Xft.dpi:\tlarge\n", std::nullopt},
      {"Xft.dpi.x:\t192\nMyXft.dpi:\t192\n", std::nullopt},
      {"Xft.hintstyle:\thintslight\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(xft_dpi(c.resources), c.dpi) << c.resources;
}

TEST(DesktopScale, GdkScaleWinsOverXftDpiAndNeitherMeansOne) {
  const struct {
    const char* gdk_scale;
    const char* resources;
    float scale;
  } cases[] = {
      {nullptr, "", 1},
      {nullptr, "Xft.dpi:\t192\n", 2},
      {nullptr, "Xft.dpi:\t144\n", 1.5f},
      {"2", "", 2},
      {"3", "Xft.dpi:\t96\n", 3},
      {"", "Xft.dpi:\t192\n", 2},
      {"1.5", "Xft.dpi:\t192\n", 2},  // GTK reads a whole number only: the dpi then says
      {"0", "", 1},
      {"9", "", 1},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(x11_desktop_scale(c.gdk_scale, c.resources), c.scale)
        << (c.gdk_scale ? c.gdk_scale : "(unset)") << " / " << c.resources;
}

TEST(DesktopScale, AWaylandSessionAsksForTheWaylandDriverFirst) {
  unsetenv("SDL_VIDEODRIVER");  // it would stand in for the hint
  const struct {
    const char* wayland_display;
    const char* hint;  // what SDL is asked for; null: its own order
  } cases[] = {{"wayland-0", "wayland,x11"}, {"", nullptr}, {nullptr, nullptr}};
  for (const auto& c : cases) {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (c.wayland_display)
      setenv("WAYLAND_DISPLAY", c.wayland_display, 1);
    else
      unsetenv("WAYLAND_DISPLAY");
    prefer_wayland_in_wayland_session();
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    EXPECT_STREQ(hint, c.hint) << (c.wayland_display ? c.wayland_display : "(unset)");
  }
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  unsetenv("WAYLAND_DISPLAY");
}

}  // namespace
}  // namespace sdl
