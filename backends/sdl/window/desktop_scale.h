// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sdl {

// Scales a desktop may ask for; anything outside is a mistake and is not followed.
inline constexpr float kSmallestScale = 0.5f;
inline constexpr float kLargestScale = 4;

// Xft.dpi from the text of an X resource database ("Xft.dpi:\t192" on a line of its own), if
// it holds one that gives a scale in range.
std::optional<float> xft_dpi(std::string_view resources);

// The scale an X11 desktop asks for: GDK_SCALE (a whole number, as GTK reads it) wins over
// Xft.dpi / 96; 1 when neither says.
float x11_desktop_scale(const char* gdk_scale, std::string_view resources);

// The X server's resource database (its RESOURCE_MANAGER text), empty when there is none or no
// server answers.
std::string x11_resources();

// Under a Wayland session SDL is asked for its Wayland driver first, then X11 where that cannot
// start: Debian's SDL tries X11 first, which under Wayland runs scaled up and blurry through
// XWayland. SDL_VIDEODRIVER in the environment still wins. Call before SDL_Init.
void prefer_wayland_in_wayland_session();

}  // namespace sdl
