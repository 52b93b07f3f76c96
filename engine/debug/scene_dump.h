// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace engine {
class Engine;
class Text;
}  // namespace engine

namespace engine::debug {

// How window rectangles are reported: in window points from the TOP-left (as window tools
// such as xdotool count them), given the window height in engine pixels and the high-DPI
// ratio of engine pixels to window points.
struct DumpView {
  float screen_height = 1920;
  float pixel_ratio = 1;
  // The engine pixels (w, h) a text covers as drawn, where the renderer knows it.
  std::function<std::optional<std::pair<float, float>>(const Text&)> text_extent;
};

// The scene as JSON: {"screen", "frame", "camera": {"size", "position"}, "objects": [...]},
// one entry per object in tree order (the screen's objects, then those kept across screens)
// with its path, activity, world position, scale and, where it has them, its window rectangle,
// text, font size (reference units, and "font_pixels" in window points), "extent" (the window
// points its text covers as drawn, where the view knows it), colour, fill amount, toggle or
// slider value, sprite size, "control" (button, toggle, slider, scrollbar or scroll), and on the
// control the keyboard's focus is on, "focus": "ring" while its ring shows, else "hidden".
std::string scene_dump(Engine& engine, const DumpView& view);

}  // namespace engine::debug
