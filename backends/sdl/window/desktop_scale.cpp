// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/window/desktop_scale.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <charconv>
#include <cstdlib>
#include <memory>

namespace sdl {
namespace {

// A dpi divided by this is a scale: 192 gives 2, and the scale limits admit 48 to 384.
constexpr float kUsualDpi = 96;

// NaN, which from_chars can read from text, fails both comparisons and so counts as out of range.
bool in_range(float scale) {
  return scale >= kSmallestScale && scale <= kLargestScale;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::optional<float> number(std::string_view s) {
  float value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole string must be a number: "96dpi" stops at the d and an empty value fails, both
  // giving nullopt.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

struct DisplayClose {
  void operator()(Display* d) const { XCloseDisplay(d); }
};

}  // namespace

std::optional<float> xft_dpi(std::string_view resources) {
  constexpr std::string_view kName = "Xft.dpi";
  while (!resources.empty()) {
    const auto end = resources.find('\n');
    const std::string_view line = resources.substr(0, end);
    // A last line without a newline is still read; emptying the rest then ends the loop.
    resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || trimmed(line.substr(0, colon)) != kName) continue;
    const auto dpi = number(trimmed(line.substr(colon + 1)));
    // The first Xft.dpi line decides: if its value is malformed or out of range, later ones are
    // not tried.
    if (dpi && in_range(*dpi / kUsualDpi)) return *dpi;
    return std::nullopt;
  }
  return std::nullopt;
}

float x11_desktop_scale(const char* gdk_scale, std::string_view resources) {
  if (gdk_scale && *gdk_scale) {
    int whole = 0;
    const std::string_view s(gdk_scale);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), whole);
    // "2" gives 2 here, while "1.5", "0" and "8" fall through to Xft.dpi.
    if (ec == std::errc() && end == s.data() + s.size() && in_range(float(whole)))
      return float(whole);
  }
  if (const auto dpi = xft_dpi(resources)) return *dpi / kUsualDpi;
  return 1;
}

std::string x11_resources() {
  const std::unique_ptr<Display, DisplayClose> display(XOpenDisplay(nullptr));
  if (!display) return {};
  const char* text = XResourceManagerString(display.get());
  // The text belongs to the display, which closes on return, so it is copied first.
  return text ? std::string(text) : std::string();
}

void prefer_wayland_in_wayland_session() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // An empty WAYLAND_DISPLAY counts as unset.
  if (wayland && *wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland,x11");
}

}  // namespace sdl
