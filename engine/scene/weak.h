// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <memory>

#include "engine/scene/block_pool.h"

namespace engine {

// A non-owning reference that notices when its target is destroyed. Tweens, delayed calls,
// list rows and tasks hold these instead of raw pointers.
template <typename T>
class Weak {
 public:
  Weak() = default;
  Weak(T* target, std::weak_ptr<void> life) : target_(target), life_(std::move(life)) {}

  T* get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool expired() const { return life_.expired(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<void> life_;
};

// Embedded in objects and components so that Weak handles to them can be made. Most objects
// never hand one out, so the token is made at the first request (also for a const object: the
// token is not part of its value).
class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  std::weak_ptr<void> token() const {
    if (!token_) token_ = std::allocate_shared<int>(PoolAllocator<int>{}, 0);
    return token_;
  }

 private:
  mutable std::shared_ptr<int> token_;
};

}  // namespace engine
