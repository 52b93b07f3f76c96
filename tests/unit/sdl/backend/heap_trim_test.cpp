// Freed heap blocks between blocks still in use are given back to the system by a trim, and
// the frame renderer's trim comes every few seconds of frames.
#include "backends/sdl/heap_trim.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace sdl {
namespace {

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
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
  GTEST_SKIP() << "glibc's heap only";
#endif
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

TEST(HeapTrim, ATrimComesEveryFewSecondsOfFrames) {
  HeapTrim heap;
  for (uint64_t i = 1; i < HeapTrim::kFrames; ++i) heap.frame();
  EXPECT_EQ(heap.trims(), 0u);
  heap.frame();
  EXPECT_EQ(heap.trims(), 1u);
  for (uint64_t i = 0; i < 10 * HeapTrim::kFrames; ++i) heap.frame();
  EXPECT_EQ(heap.trims(), 11u);
}

}  // namespace
}  // namespace sdl
