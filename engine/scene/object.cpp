// SPDX-License-Identifier: Apache-2.0
#include "engine/scene/object.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <unordered_map>

#include "engine/scene/scene.h"

namespace engine {

namespace {

// Implements the scene tree: ownership of children and components, kept activity, paths and
// transforms, plus the component calls that depend on the owning object. A change of activity or
// parent ends in refresh_activity(), which updates the kept flags through the subtree and then
// calls the hooks. Paths are written by path() and read back by find(), which share the "Name[k]"
// form. World transforms are not stored but worked out up the parent chain at each call. destroy()
// only marks and queues an object; the teardown itself happens in the destructor.
std::uint64_t next_serial() {
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

Object::Object(Scene* scene, std::string name)
    : scene_(scene), serial_(next_serial()), name_(std::move(name)) {}

Object::~Object() {
  // Marked first so that nothing torn down below can give this object new tasks.
  pending_destroy_ = true;
  // Children go before this object's own components, so hooks run from the bottom of the tree
  // upwards while the parents' components still exist.
  children_.clear();
  const bool was_live = active_in_hierarchy();
  for (auto& c : components_) {
    // A live component gets on_disable before on_destroy, a disabled one only on_destroy. The
    // components are freed after the loop, so each hook can still reach the others on this object.
    if (was_live && c->enabled_) c->on_disable();
    c->on_destroy();
  }
  components_.clear();
}

void Object::set_active(bool active) {
  if (active == active_) return;
  active_ = active;
  refresh_activity();
}

void Object::refresh_activity() {
  // Setting an object active under an inactive parent gives false here, as before, so no hook runs
  // until the parent itself becomes active.
  const bool now = active_ && (!parent_ || parent_->in_hierarchy_);
  if (now == in_hierarchy_) return;
  // Every kept value is right before any hook runs, so a hook sees the whole tree as it is.
  mark_activity(now);
  propagate_activation(now);
}

void Object::mark_activity(bool now_active) {
  in_hierarchy_ = now_active;
  // The walk can stop at a child that is itself inactive: its kept value, and those of everything
  // below it, are false whatever happens above.
  for (auto& child : children_)
    if (child->active_) child->mark_activity(now_active);
}

// Calls the enable or disable hooks of the enabled components of this object and of the
// descendants whose activity follows it (those active themselves).
void Object::propagate_activation(bool now_active) {
  for (auto& c : components_) {
    if (!c->enabled_) continue;
    if (now_active)
      c->on_enable();
    else
      c->on_disable();
  }
  for (auto& child : children_)
    if (child->active_) child->propagate_activation(now_active);
}

Object* Object::child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

Object& Object::create_child(std::string name) {
  // Most objects that have children have a few: one allocation for them, not three.
  if (children_.empty()) children_.reserve(kFirstChildren);
  children_.push_back(std::make_unique<Object>(scene_, std::move(name)));
  Object& child = *children_.back();
  child.parent_ = this;
  child.in_hierarchy_ = in_hierarchy_;
  return child;
}

int Object::sibling_index() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Object::set_sibling_index(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  const int from = sibling_index();
  // The index means the place after the move, and one past the end is clamped to the last. Moving
  // A to 2 in A, B, C, D first leaves B, C, D, then gives B, C, A, D.
  const int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (from == to) return;
  auto moved = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + to, std::move(moved));
}

std::unique_ptr<Object> Object::release_from_parent() {
  assert(parent_);
  auto& s = parent_->children_;
  auto it = std::find_if(s.begin(), s.end(), [&](const auto& c) { return c.get() == this; });
  std::unique_ptr<Object> self = std::move(*it);
  s.erase(it);
  parent_ = nullptr;
  return self;
}

bool Object::is_descendant_of(const Object& ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

// Moves the object between parents; an object without a parent stays where it is, and one already
// under new_parent only becomes its last child.
void Object::set_parent(Object& new_parent, Keep keep) {
  assert(&new_parent != this && !new_parent.is_descendant_of(*this));
  if (!parent_ || parent_ == &new_parent) {
    if (parent_) set_as_last_sibling();
    return;
  }
  // Read before the release, since both values are worked out through the old parent.
  const Vec3 world_pos = position();
  const Vec3 world_scl = world_scale();
  auto self = release_from_parent();
  new_parent.children_.push_back(std::move(self));
  parent_ = &new_parent;
  // Needed even when the local values stay as they are, because the new parent alone can change
  // the world transform.
  note_transform_change();
  scene_ = new_parent.scene_;
  if (keep == Keep::World) {
    const Vec3 ps = new_parent.world_scale();
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    // World scale is the product up the tree, so dividing by the parent's gives the local one: 6
    // under a parent of 2 becomes 3. An axis where the parent's scale is 0 gets 0.
    local_scale_ = {div(world_scl.x, ps.x), div(world_scl.y, ps.y), div(world_scl.z, ps.z)};
    set_position(world_pos);
  }
  // The kept activity still dates from the old parent, so hooks run only if the move really
  // changed it.
  refresh_activity();
}

namespace {

// One part of a path: "Name" or "Name[k]", k a plain decimal of at most 9 digits (no sign,
// no leading zero).
struct PathPart {
  std::string_view name;
  std::size_t index = 0;
  bool indexed = false;
};

// Splits "Color[3]" into "Color" and 3. Anything that does not fit the form exactly, such as
// "Color[]", "Color[03]" or "Color[x]", is returned whole as a plain name. The limit of nine
// digits keeps the index from overflowing.
PathPart parse_part(std::string_view part) {
  const auto open = part.rfind('[');
  if (open == std::string_view::npos || part.size() < open + 3 || part.back() != ']') return {part};
  const std::string_view digits = part.substr(open + 1, part.size() - open - 2);
  if (digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) return {part};
  std::size_t index = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return {part};
    index = index * 10 + static_cast<std::size_t>(c - '0');
  }
  return {part.substr(0, open), index, true};
}

std::string indexed_name(const std::string& name, std::size_t index) {
  return name + "[" + std::to_string(index) + "]";
}

}  // namespace

Object* Object::find(std::string_view path) const {
  const Object* at = this;
  // An empty path returns this object, and a trailing '/' changes nothing, as the rest after it is
  // empty.
  while (!path.empty() && at) {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const PathPart part = parse_part(head);
    const Object* next = nullptr;
    std::size_t seen = 0;
    // The name is compared first, so seen counts only children of that name: for "Color[3]" three
    // are passed over and the fourth is taken.
    for (const auto& c : at->children_)
      if (c->name_ == part.name && seen++ == part.index) {
        next = c.get();
        break;
      }
    if (!next && part.indexed)
      for (const auto& c : at->children_)
        if (c->name_ == head) {
          next = c.get();
          break;
        }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

std::string Object::path_name() const {
  if (!parent_) return name_;
  std::size_t before = 0;
  bool shared = false;
  bool past_self = false;
  for (const auto& c : parent_->children_) {
    if (c.get() == this) {
      past_self = true;
      continue;
    }
    if (c->name_ != name_) continue;
    shared = true;
    // The index counts only earlier namesakes, so one found after this object settles that the
    // name is shared and the search can end.
    if (past_self) break;
    ++before;
  }
  return shared ? indexed_name(name_, before) : name_;
}

// Counts the names first, then numbers them: children A, B, A give "A[0]", "B", "A[1]". The map's
// keys view the children's own names, which do not change here.
std::vector<std::string> Object::child_path_names() const {
  // Per name: how many children carry it, then the index the next of them gets.
  std::unordered_map<std::string_view, std::pair<std::size_t, std::size_t>> names;
  names.reserve(children_.size());
  for (const auto& c : children_) ++names[c->name_].first;
  std::vector<std::string> out;
  out.reserve(children_.size());
  for (const auto& c : children_) {
    auto& [count, next] = names[c->name_];
    out.push_back(count > 1 ? indexed_name(c->name_, next++) : c->name_);
  }
  return out;
}

std::string Object::path() const {
  // The parts from here up to the topmost object below a root (an object without a parent).
  std::vector<std::string> parts;
  for (const Object* o = this; o; o = o->parent_) {
    // The root's name is left out, unless the root is the object asked about.
    if (o != this && !o->parent_) break;
    parts.push_back(o->path_name());
  }
  std::string out;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!out.empty() || it != parts.rbegin()) out += '/';
    out += *it;
  }
  return out;
}

Vec3 Object::position() const {
  return placement().position;
}

Object::Placement Object::placement() const {
  if (!parent_) return {local_position_, local_scale_};
  const Placement p = parent_->placement();
  // The parent's scale applies to the local offset too: local 3 under a parent at 10 with scale 2
  // lands at 16.
  return {p.position + p.scale * local_position_, p.scale * local_scale_};
}

void Object::set_position(Vec3 world) {
  if (!parent_) {
    set_local_position(world);
    return;
  }
  const Vec3 origin = parent_->position();
  const Vec3 s = parent_->world_scale();
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  // The inverse of placement(): world 16 with the parent at 10 and scale 2 gives local 3. Where
  // the parent's scale is 0 the local value becomes 0.
  set_local_position(
      {div(world.x - origin.x, s.x), div(world.y - origin.y, s.y), div(world.z - origin.z, s.z)});
}

Vec3 Object::world_scale() const {
  return parent_ ? parent_->world_scale() * local_scale_ : local_scale_;
}

void Object::attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  Component& c = *component;
  // An object carries a handful of components: one allocation for them, not three.
  if (components_.empty()) components_.reserve(kFirstComponents);
  components_.push_back(std::move(component));
  // Called once the component is in the list, so its hook can already find it through the object.
  if (c.enabled_ && active_in_hierarchy()) c.on_enable();
}

void Object::destroy() {
  if (pending_destroy_) return;
  // The mark keeps a second call from queueing the object again.
  pending_destroy_ = true;
  if (scene_) scene_->queue_destroy(*this);
}

Scene& Component::scene() const {
  return *object_->scene();
}

Engine& Component::engine() const {
  Engine* e = object_->scene()->engine();
  assert(e && "component of a scene that no Engine owns");
  return *e;
}

bool Component::live() const {
  return enabled_ && object_ && object_->active_in_hierarchy();
}

void Component::set_enabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes; on_enable follows when the object becomes active.
  if (!object_ || !object_->active_in_hierarchy()) return;
  if (enabled)
    on_enable();
  else
    on_disable();
}

void Component::run_start() {
  if (started_) return;
  // Set before the call, so start() cannot be entered twice, even from within itself.
  started_ = true;
  start();
}

}  // namespace engine
