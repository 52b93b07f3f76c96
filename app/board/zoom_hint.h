#pragma once

namespace tessera {

// Cells are this many screen pixels or more before their numbers read well.
inline constexpr float kReadableCellPixels = 12;
inline constexpr const char* kZoomInMessage = "zoom in to see the numbers";
inline constexpr float kZoomInSeconds = 2.5f;

// Says "zoom in" once per board visit, the first frame the cells are too small for their
// numbers and nothing else is being said (a panel or another message).
class ZoomHint {
 public:
  // Whether to show the message now; a size of 0 or less is not known yet.
  bool step(float cellPixels, bool free) {
    if (shown_ || !free || !(cellPixels > 0 && cellPixels < kReadableCellPixels)) return false;
    shown_ = true;
    return true;
  }
  bool shown() const { return shown_; }

 private:
  bool shown_ = false;
};

}  // namespace tessera
