// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/exact_type.h"
#include "engine/scene/transform_epoch.h"
#include "engine/scene/weak.h"

namespace engine {

class Scene;

// What re-parenting preserves: the object's place in the world or its values relative to
// the parent.
enum class Keep { World, Local };

// A named node of the scene tree. It owns its children and components; the order of children
// is meaningful (sibling index) and is the draw and update order.
class Object : public Pooled {
 public:
  Object(Scene* scene, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  // A number no other object of this run has had: tells this object from one made later at
  // its address, without a weak handle.
  std::uint64_t serial() const { return serial_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  Scene* scene() const { return scene_; }

  // Activity: an object is active in the hierarchy when it and all its ancestors are active.
  bool active_self() const { return active_; }
  bool active_in_hierarchy() const { return in_hierarchy_; }
  void set_active(bool active);

  // Hierarchy.
  Object* parent() const { return parent_; }
  std::size_t child_count() const { return children_.size(); }
  Object* child(std::size_t index) const;
  std::span<const std::unique_ptr<Object>> children() const { return children_; }
  Object& create_child(std::string name);
  int sibling_index() const;
  void set_sibling_index(int index);
  void set_as_last_sibling() {
    set_sibling_index(static_cast<int>(parent_ ? parent_->child_count() : 0));
  }
  // Moves this object under new_parent (appended last).
  void set_parent(Object& new_parent, Keep keep = Keep::World);
  // Finds a descendant by a path of names separated by '/' ("panel/box/ok"). A name may carry
  // an index among the siblings of that name, "Color[3]" being the fourth child named "Color";
  // a plain name is the first of them. Where no k-th sibling of that name exists, a child
  // named literally "Color[3]" is looked for instead.
  Object* find(std::string_view path) const;
  // The path find() resolves to this object: the names from the topmost ancestor below the
  // scene's roots, joined by '/', each name followed by its index among same-named siblings
  // when it is not unique among them ("UI/Palette/Strip/Buttons/Color[3]/Number").
  std::string path() const;
  // This object's own part of path(): its name, with "[k]" when a sibling shares it.
  std::string path_name() const;
  // path_name() of every child, in child order, in one pass over the children.
  std::vector<std::string> child_path_names() const;
  bool is_descendant_of(const Object& ancestor) const;

  // Transform: no rotation, so the world transform is a scale and an offset.
  Vec3 local_position() const { return local_position_; }
  void set_local_position(Vec3 p) {
    if (p == local_position_) return;
    local_position_ = p;
    note_transform_change();
  }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 s) {
    if (s == local_scale_) return;
    local_scale_ = s;
    note_transform_change();
  }
  Vec3 position() const;
  void set_position(Vec3 world);
  Vec3 world_scale() const;
  // Both in one pass up the tree, with the same arithmetic as the two calls.
  struct Placement {
    Vec3 position, scale;
  };
  Placement placement() const;

  // Components.
  template <typename T, typename... Args>
  T& add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <typename T>
  T* get() const {
    for (const auto& c : components_) {
      if constexpr (std::is_final_v<T>) {
        // No type derives from T, so comparing the exact type is enough, and much cheaper.
        if (is_exactly<T>(*c)) return static_cast<T*>(c.get());
      } else if (auto* t = dynamic_cast<T*>(c.get())) {
        return t;
      }
    }
    return nullptr;
  }
  // First component of type T on this object or its descendants, depth first.
  template <typename T>
  T* get_in_children() const {
    if (T* t = get<T>()) return t;
    for (const auto& c : children_)
      if (T* t = c->template get_in_children<T>()) return t;
    return nullptr;
  }
  std::span<const std::unique_ptr<Component>> components() const { return components_; }

  // Destroys this object and its subtree at the end of the frame.
  void destroy();
  bool pending_destroy() const { return pending_destroy_; }

  Weak<Object> weak() { return Weak<Object>(this, lifetime_.token()); }
  Weak<const Object> weak() const { return Weak<const Object>(this, lifetime_.token()); }

 private:
  friend class Scene;
  friend class RectTransform;
  // The layout writing back the position it worked out from what is already counted as
  // changed: not a change of its own (see transform_epoch.h).
  void place_for_layout(Vec3 p) { local_position_ = p; }
  void attach(std::unique_ptr<Component> component);
  std::unique_ptr<Object> release_from_parent();
  // After a change of this object's activity or of its parent: brings the kept activity of
  // this object and the part of the tree below that follows it in line, then calls the hooks.
  void refresh_activity();
  void mark_activity(bool now_active);
  void propagate_activation(bool now_active);

  // Room set aside at the first child and the first component.
  static constexpr std::size_t kFirstChildren = 4;
  static constexpr std::size_t kFirstComponents = 4;

  Scene* scene_;
  std::uint64_t serial_;
  std::string name_;
  bool active_ = true;
  // active_ and every ancestor's: kept, because components ask it at every attach and every
  // frame, and walking up a deep UI tree each time is a real part of building a screen.
  bool in_hierarchy_ = true;
  bool pending_destroy_ = false;
  Object* parent_ = nullptr;
  // From the pool, as the objects and components themselves: most lists are a few pointers.
  std::vector<std::unique_ptr<Object>, PoolAllocator<std::unique_ptr<Object>>> children_;
  std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>> components_;
  Vec3 local_position_{};
  Vec3 local_scale_{1, 1, 1};
  Lifetime lifetime_;
};

}  // namespace engine
