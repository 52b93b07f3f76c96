// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cassert>
#include <functional>
#include <utility>

#include "engine/scene/object.h"

namespace engine {

// A recipe for an object tree. Each instantiate() builds a fresh copy under the given parent
// and returns the copy's root.
class Template {
 public:
  using Builder = std::function<Object&(Object& parent)>;

  Template() = default;
  explicit Template(Builder builder) : builder_(std::move(builder)) {}
  explicit operator bool() const { return static_cast<bool>(builder_); }

  Object& instantiate(Object& parent) const {
    assert(builder_ && "instantiate() on an empty template");
    return builder_(parent);
  }

 private:
  Builder builder_;
};

}  // namespace engine
