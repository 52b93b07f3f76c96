// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// A line or block of text laid out inside its element's rectangle. The backend rasterises
// it once per change of text, font or size, never every frame.
class Text final : public Graphic {
 public:
  Text() { raycast_target = false; }  // labels let presses through to the control below
  explicit Text(std::string s, float size = 40) : Text() {
    text = std::move(s);
    font_size = size;
  }

  std::string text;
  // A font resource path without extension ("fonts/DejaVuSans"); empty for the default.
  std::string font;
  float font_size = 40;  // reference units
  HAlign h_align = HAlign::Center;
  VAlign v_align = VAlign::Middle;

  // Written by the renderer as it lays the text out: the size it is drawn at to fit its
  // rectangle (engine/ui/text_fit.h), in reference units; 0 until laid out.
  mutable float drawn_size = 0;
};

}  // namespace engine
