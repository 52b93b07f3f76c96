// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/scene/block_pool.h"
#include "engine/scene/weak.h"

namespace engine {

class Engine;
class Object;
class Scene;

// Behaviour attached to an object. The scene calls start() before the first frame in which the
// component is enabled on an active object, then update() every such frame.
class Component : public Pooled {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Object& object() const { return *object_; }
  Scene& scene() const;
  // The runtime that runs this component's scene; only for scenes owned by an Engine.
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool live() const;
  bool started() const { return started_; }

  template <typename T>
  Weak<T> weak_as(T* self) {
    return Weak<T>(self, lifetime_.token());
  }
  template <typename T>
  Weak<const T> weak_as(const T* self) const {
    return Weak<const T>(self, lifetime_.token());
  }

 protected:
  virtual void start() {}
  virtual void update() {}
  virtual void on_enable() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}

 private:
  friend class Object;
  friend class Scene;
  void run_start();

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  Lifetime lifetime_;
};

}  // namespace engine
