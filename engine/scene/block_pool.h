// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>
#include <new>

namespace engine {

// Memory for the scene's many small allocations: objects, components and their lifetime
// tokens. A screen of a thousand palette buttons makes some ten thousand of them, and the
// general allocator's search and bookkeeping would be a third of building it. Blocks come in
// sizes of 16-byte steps up to kLargestPooled; freed blocks are kept for the next allocation
// of their size on the same thread (and returned to the system only when the program ends).
// Larger sizes, and every size under a sanitizer, go to the general allocator.
inline constexpr std::size_t kLargestPooled = 512;

void* pool_allocate(std::size_t bytes);
void pool_free(void* block, std::size_t bytes) noexcept;

// For std::allocate_shared and the standard containers.
template <typename T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <typename U>
  PoolAllocator(const PoolAllocator<U>&) {}  // NOLINT: converting, as allocators are
  T* allocate(std::size_t n) { return static_cast<T*>(pool_allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { pool_free(p, n * sizeof(T)); }
  friend bool operator==(const PoolAllocator&, const PoolAllocator&) { return true; }
};

// Gives a class (and the classes derived from it) pooled memory.
struct Pooled {
  static void* operator new(std::size_t bytes) { return pool_allocate(bytes); }
  static void operator delete(void* block, std::size_t bytes) noexcept { pool_free(block, bytes); }
};

}  // namespace engine
