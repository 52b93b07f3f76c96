// SPDX-License-Identifier: Apache-2.0
#include "engine/scene/block_pool.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;  // the sanitizer must see every block to check its use
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif
#else
constexpr bool kPooling = true;
#endif

constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = kLargestPooled / kStep;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

// One thread's blocks. Chunks are never given back: blocks of a chunk can be in use anywhere,
// and what a screen needed, the next one will likely need again.
class Pool {
 public:
  void* take(std::size_t c) {
    if (FreeBlock* b = free_[c]) {
      free_[c] = b->next;
      return b;
    }
    const std::size_t size = (c + 1) * kStep;
    if (left_ < size) {
      // The rest of the old chunk is too small for this size: it goes to the smaller sizes'
      // lists rather than to waste.
      while (left_ >= kStep) {
        const std::size_t piece = std::min(left_, kLargestPooled) / kStep * kStep;
        give(next_, piece / kStep - 1);
        next_ += piece;
        left_ -= piece;
      }
      next_ = static_cast<char*>(::operator new(kChunkBytes));
      left_ = kChunkBytes;
    }
    void* block = next_;
    next_ += size;
    left_ -= size;
    return block;
  }
  void give(void* block, std::size_t c) noexcept {
    auto* b = static_cast<FreeBlock*>(block);
    b->next = free_[c];
    free_[c] = b;
  }

 private:
  std::array<FreeBlock*, kClasses> free_{};
  char* next_ = nullptr;
  std::size_t left_ = 0;
};

// Made once per thread and kept to the end of the program (see Pool).
Pool& this_threads_pool() {
  thread_local Pool* pool = new Pool;
  return *pool;
}

std::size_t size_class(std::size_t bytes) {
  return (bytes == 0 ? 0 : bytes - 1) / kStep;
}

}  // namespace

void* pool_allocate(std::size_t bytes) {
  if (!kPooling || bytes > kLargestPooled) return ::operator new(bytes);
  return this_threads_pool().take(size_class(bytes));
}

void pool_free(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (!kPooling || bytes > kLargestPooled) {
    ::operator delete(block);
    return;
  }
  this_threads_pool().give(block, size_class(bytes));
}

}  // namespace engine
