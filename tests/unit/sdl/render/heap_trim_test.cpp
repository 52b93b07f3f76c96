// SPDX-License-Identifier: Apache-2.0
// Freed heap blocks between blocks still in use are given back to the system by a trim, and
// the frame renderer's trim comes in a still moment, at most every few seconds of frames.
#include "backends/sdl/render/heap_trim.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace sdl {
namespace {

// This one measures glibc's own heap, which the sanitizer build replaces with its allocator: it
// is built where glibc's heap is the one in use.
#if !defined(__SANITIZE_ADDRESS__) && defined(__GLIBC__)
// Resident pages of this process, from /proc (0 where it cannot be read).
int64_t resident_bytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long size = 0, resident = 0;
  const bool read = std::fscanf(f, "%ld %ld", &size, &resident) == 2;
  std::fclose(f);
  return read ? int64_t(resident) * sysconf(_SC_PAGESIZE) : 0;
}

TEST(HeapTrim, FreedBlocksBetweenBlocksInUseLeaveTheResidentSet) {
  if (resident_bytes() == 0) GTEST_SKIP() << "no /proc/self/statm";
  // Blocks under glibc's mapping threshold come from the heap; a small block kept after each
  // freed one keeps the heap from shrinking on its own.
  constexpr std::size_t kBlock = 96 * 1024, kBlocks = 160;  // 15 MB
  std::vector<void*> freed, kept;
  for (std::size_t i = 0; i < kBlocks; ++i) {
    void* block = std::malloc(kBlock);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, kBlock);  // resident
    freed.push_back(block);
    kept.push_back(std::malloc(64));
  }
  for (void* block : freed) std::free(block);
  const int64_t before = resident_bytes();
  HeapTrim heap;
  heap.trim();
  const int64_t after = resident_bytes();
  for (void* block : kept) std::free(block);
  EXPECT_GT(before - after, int64_t(kBlock * kBlocks / 2))
      << "resident before " << before << ", after " << after;
}
#endif

// Frames given as runs of still (true) or drawing (false) frames, and the trims they make.
struct TrimCase {
  const char* name;
  std::vector<std::pair<uint64_t, bool>> runs;
  uint64_t trims;
};

void PrintTo(const TrimCase& c, std::ostream* os) {
  *os << c.name;
}

class HeapTrimFrames : public ::testing::TestWithParam<TrimCase> {};

TEST_P(HeapTrimFrames, TrimsOnlyOnceTheFramesHaveBeenStillAndNotTooOften) {
  HeapTrim heap;
  for (const auto& [frames, still] : GetParam().runs)
    for (uint64_t i = 0; i < frames; ++i) heap.frame(still);
  EXPECT_EQ(heap.trims(), GetParam().trims);
}

constexpr uint64_t kF = HeapTrim::kFrames, kS = HeapTrim::kStillFrames;

INSTANTIATE_TEST_SUITE_P(
    Cases, HeapTrimFrames,
    ::testing::Values(TrimCase{"drawing_frames_never", {{10 * kF, false}}, 0},
                      TrimCase{"still_but_too_soon", {{kF - 1, true}}, 0},
                      TrimCase{"still_long_enough", {{kF, true}}, 1},
                      TrimCase{"still_for_long_every_few_seconds", {{10 * kF, true}}, 10},
                      TrimCase{"drawing_then_a_short_rest", {{2 * kF, false}, {kS - 1, true}}, 0},
                      TrimCase{"drawing_then_a_rest", {{2 * kF, false}, {kS, true}}, 1},
                      TrimCase{"a_drawing_frame_starts_the_rest_again",
                               {{2 * kF, false}, {kS - 1, true}, {1, false}, {kS - 1, true}},
                               0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sdl
