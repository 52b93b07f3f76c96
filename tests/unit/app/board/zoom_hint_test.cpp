// The board says "zoom in" once per visit, on the first frame the cells are too small for their
// numbers and nothing else is being said.
#include "app/board/zoom_hint.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessera {
namespace {

TEST(ZoomHint, ShownOnceTheFirstFreeFrameBelowTheReadableZoom) {
  struct Frame {
    float cellPixels;
    bool free;  // no panel, no other message
    bool shown;
  };
  struct Case {
    const char* what;
    std::vector<Frame> frames;
  };
  const Case cases[] = {
      {"large cells never", {{12, true, false}, {40, true, false}, {12, true, false}}},
      {"small cells once", {{11.9f, true, true}, {4, true, false}, {11, true, false}}},
      {"waits for a free frame", {{6, false, false}, {6, false, false}, {6, true, true}}},
      {"zoomed out later",
       {{30, true, false}, {12, true, false}, {8, true, true}, {5, true, false}}},
      {"not again after zooming in and out",
       {{8, true, true}, {20, true, false}, {8, true, false}}},
      {"a size not known yet", {{0, true, false}, {-1, true, false}, {5, true, true}}},
  };
  for (const Case& c : cases) {
    ZoomHint hint;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      const Frame& f = c.frames[i];
      EXPECT_EQ(hint.step(f.cellPixels, f.free), f.shown) << c.what << ", frame " << i;
    }
  }
}

}  // namespace
}  // namespace tessera
