// SPDX-License-Identifier: Apache-2.0
#include "engine/scene/block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {
namespace {

// A block filled with a pattern of its own, to show that no other block was laid over it.
struct Filled {
  unsigned char* p;
  std::size_t bytes;
  unsigned char tag;
};

void fill(const Filled& b) {
  std::memset(b.p, b.tag, b.bytes);
}
bool intact(const Filled& b) {
  for (std::size_t i = 0; i < b.bytes; ++i)
    if (b.p[i] != b.tag) return false;
  return true;
}

// Many blocks of every pooled size and some larger, freed and made again in a scattered order
// (as screens come and go): each stays aligned for any type and keeps what was written to it.
TEST(BlockPool, BlocksOfMixedSizesNeverOverlapAndStayAligned) {
  std::vector<Filled> live;
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  auto make = [&](std::size_t bytes) {
    Filled b{static_cast<unsigned char*>(pool_allocate(bytes)), bytes,
             static_cast<unsigned char>(next())};
    ASSERT_NE(b.p, nullptr);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(b.p) % alignof(std::max_align_t), 0u) << bytes;
    fill(b);
    live.push_back(b);
  };
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 5000; ++i) make(1 + next() % (kLargestPooled + 200));
    // Free about half, from anywhere in the list.
    for (std::size_t i = 0; i < live.size();) {
      if (next() % 2) {
        ASSERT_TRUE(intact(live[i])) << "block of " << live[i].bytes << " bytes overwritten";
        pool_free(live[i].p, live[i].bytes);
        live[i] = live.back();
        live.pop_back();
      } else {
        ++i;
      }
    }
  }
  for (const Filled& b : live) {
    EXPECT_TRUE(intact(b)) << "block of " << b.bytes << " bytes overwritten";
    pool_free(b.p, b.bytes);
  }
}

struct Base : Pooled {
  virtual ~Base() = default;
  int base = 1;
};
struct Large : Base {
  char payload[700] = {};  // beyond the pooled sizes
};
struct Small : Base {
  double values[5] = {1, 2, 3, 4, 5};
};

TEST(BlockPool, DerivedClassesAndSharedBlocksAreFreedAtTheirOwnSize) {
  for (int i = 0; i < 1000; ++i) {
    // Deleted through the base: the size freed is the derived class's.
    std::unique_ptr<Base> small = std::make_unique<Small>();
    std::unique_ptr<Base> large = std::make_unique<Large>();
    auto token = std::allocate_shared<int>(PoolAllocator<int>{}, i);
    std::weak_ptr<int> watch = token;
    EXPECT_EQ(static_cast<Small&>(*small).values[4], 5);
    EXPECT_EQ(*watch.lock(), i);
    token.reset();
    EXPECT_TRUE(watch.expired());
  }
  pool_free(nullptr, 16);  // as delete of a null pointer: nothing
  void* empty = pool_allocate(0);
  EXPECT_NE(empty, nullptr);
  pool_free(empty, 0);
}

}  // namespace
}  // namespace engine
