// SPDX-License-Identifier: Apache-2.0
#include "engine/scene/scene.h"

namespace engine {

// Runs a scene of two trees, one replaced with each screen and one that persists. Updates work on
// a list of weak handles gathered beforehand, so hooks may change the trees meanwhile. Destroyed
// objects wait in a queue until flush_destroyed() takes them out.
Scene::Scene()
    : root_(std::make_unique<Object>(this, "")), persistent_(std::make_unique<Object>(this, "")) {}

Scene::~Scene() {
  root_.reset();
  persistent_.reset();
}

Object& Scene::create(std::string name, Object* parent) {
  return (parent ? *parent : *root_).create_child(std::move(name));
}

void Scene::keep_across_screens(Object& object) {
  if (object.parent() == persistent_.get()) return;
  object.set_parent(*persistent_, Keep::World);
}

Object* Scene::find(std::string_view path) const {
  if (Object* o = root_->find(path)) return o;
  return persistent_->find(path);
}

namespace {

void collect(const Object& o, std::vector<Weak<Component>>& out) {
  // An inactive object hides its whole subtree from the pass.
  if (!o.active_self()) return;
  for (const auto& c : o.components()) out.push_back(c->weak_as(c.get()));
  for (const auto& child : o.children()) collect(*child, out);
}

}  // namespace

void Scene::update_components() {
  std::vector<Weak<Component>> pass;
  collect(*root_, pass);
  collect(*persistent_, pass);
  for (auto& w : pass) {
    Component* c = w.get();
    if (!c || !c->live()) continue;
    c->run_start();
    // Asked again because start() may have disabled the component or its object.
    if (c->live()) c->update();
  }
}

void Scene::queue_destroy(Object& object) {
  doomed_.push_back(object.weak());
}

void Scene::flush_destroyed() {
  // Destroying may queue more objects (a component's on_destroy may destroy others).
  while (!doomed_.empty()) {
    // Taken out first, so objects queued by hooks form the next batch.
    auto batch = std::move(doomed_);
    doomed_.clear();
    for (auto& w : batch) {
      Object* o = w.get();
      // Skips objects already gone with an ancestor, and the roots.
      if (!o || !o->parent()) continue;
      Object* parent = o->parent();
      std::unique_ptr<Object> owned = o->release_from_parent();
      // Still under its parent while torn down, so its hooks see the activity it had.
      owned->parent_ = parent;
      owned.reset();
    }
  }
}

void Scene::clear_screen() {
  // The persistent tree is untouched.
  root_ = std::make_unique<Object>(this, "");
}

}  // namespace engine
