// SPDX-License-Identifier: Apache-2.0
// The board says "zoom in" once per visit, on the first frame the cells are too small for their
// numbers and nothing else is being said, and takes it back once they are large enough.
#include "app/board/zoom_hint.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessera {
namespace {

using Say = ZoomHint::Say;

TEST(ZoomHint, ShownOnceTheFirstFreeFrameBelowTheReadableZoom) {
  struct Frame {
    float cellPixels;
    bool free;  // no panel, no other message
    Say say;
  };
  struct Case {
    const char* what;
    std::vector<Frame> frames;
  };
  constexpr Say no = Say::Nothing;
  const Case cases[] = {
      {"large cells never", {{12, true, no}, {40, true, no}, {12, true, no}}},
      {"small cells once", {{11.9f, true, Say::Show}, {4, true, no}, {11, true, no}}},
      {"waits for a free frame", {{6, false, no}, {6, false, no}, {6, true, Say::Show}}},
      {"zoomed out later", {{30, true, no}, {12, true, no}, {8, true, Say::Show}, {5, true, no}}},
      {"taken back when zoomed in, never again",
       {{8, true, Say::Show}, {20, true, Say::Hide}, {8, true, no}, {20, true, no}}},
      {"a size not known yet", {{0, true, no}, {-1, true, no}, {5, true, Say::Show}}},
  };
  for (const Case& c : cases) {
    ZoomHint hint;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      const Frame& f = c.frames[i];
      EXPECT_EQ(hint.step(f.cellPixels, f.free), f.say) << c.what << ", frame " << i;
    }
  }
}

}  // namespace
}  // namespace tessera
