#pragma once

#include <cstdint>

namespace sdl {

// Gives the pages of freed heap blocks back to the system. glibc keeps freed memory inside its
// heaps for later allocations, and blocks that stay in use between freed ones keep the heap from
// shrinking: the resident set grows over a session with the churn of textures, sized images and
// (on a GL driver without a GPU) the driver's own blocks, far beyond what is in use. A trim
// walks the heaps' free blocks, a fraction of a millisecond: done every few seconds of frames.
class HeapTrim {
 public:
  static constexpr uint64_t kFrames = 120;

  // Called once a frame: gives the freed heap back every kFrames calls.
  void frame() {
    if (++frames_ % kFrames == 0) trim();
  }
  // Gives it back now.
  void trim();
  // Times it was, for tests.
  uint64_t trims() const { return trims_; }

 private:
  uint64_t frames_ = 0, trims_ = 0;
};

}  // namespace sdl
