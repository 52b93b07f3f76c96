// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>

namespace sdl {

// Gives the pages of freed heap blocks back to the system. glibc keeps freed memory inside its
// heaps for later allocations, and blocks that stay in use between freed ones keep the heap from
// shrinking: the resident set grows over a session with the churn of textures, sized images and
// (on a GL driver without a GPU) the driver's own blocks, far beyond what is in use. A trim,
// and the page faults when the freed memory is used again, cost milliseconds on a large heap:
// too much for a frame that answers a touch, so it is done only once the frames have been
// still for a while, and at most every few seconds.
class HeapTrim {
 public:
  static constexpr uint64_t kFrames = 120;      // at least this many frames apart
  static constexpr uint64_t kStillFrames = 30;  // after this many frames that drew nothing

  // Called once a frame, `still` when the frame drew nothing.
  void frame(bool still) {
    ++since_;
    still_ = still ? still_ + 1 : 0;
    if (since_ >= kFrames && still_ >= kStillFrames) {
      trim();
      since_ = 0;
    }
  }
  // No frame follows for a while: a good moment, unless a trim was done only a few frames ago.
  void rest() {
    if (since_ < kStillFrames) return;
    trim();
    since_ = 0;
  }
  // Gives it back now.
  void trim();
  // Times it was, for tests.
  uint64_t trims() const { return trims_; }

 private:
  uint64_t since_ = 0, still_ = 0, trims_ = 0;
};

}  // namespace sdl
