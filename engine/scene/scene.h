// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

// The live object tree: the current screen's objects under root(), and the objects that
// outlive screen loads under persistent_root(). Tree order (screen first, then persistent) is
// the update order.
class Scene {
 public:
  Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  // The runtime that owns this scene, or null for a scene on its own (as in tests).
  Engine* engine() const { return engine_; }
  void set_engine(Engine* engine) { engine_ = engine; }

  Object& root() { return *root_; }
  Object& persistent_root() { return *persistent_; }

  // Creates an object under parent, or at the top of the current screen.
  Object& create(std::string name, Object* parent = nullptr);
  // Moves a top-level object out of the screen so it survives every load (world values kept).
  void keep_across_screens(Object& object);
  // Finds an object by its path of names, in the screen first, then among the survivors.
  Object* find(std::string_view path) const;

  // Calls start() on components that have not started and update() on all live ones, in
  // tree order. Objects made during the pass are started in the next one.
  void update_components();
  // Destroys the objects queued by Object::destroy().
  void flush_destroyed();
  // Drops every object of the current screen (survivors stay).
  void clear_screen();

  void queue_destroy(Object& object);

 private:
  std::unique_ptr<Object> root_;
  std::unique_ptr<Object> persistent_;
  std::vector<Weak<Object>> doomed_;
  Engine* engine_ = nullptr;
};

}  // namespace engine
