// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace sdl {

// What the last frame cost the renderer, for tests and the benchmark.
struct FrameStats {
  int geometry_calls = 0;      // SDL_RenderGeometry calls
  int copies = 0;              // SDL_RenderCopy calls
  int text_lines = 0;          // world text lines drawn (after culling)
  int text_quads = 0;          // world text glyphs drawn
  int ui_text_rasterised = 0;  // UI texts rendered by the font engine this frame
  int ui_scrolls = 0;          // UI containers moved as one copy
};

}  // namespace sdl
