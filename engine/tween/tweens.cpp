// SPDX-License-Identifier: Apache-2.0
#include "engine/tween/tweens.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

// As with the clock: a tween within a microsecond of its moment has reached it.
constexpr double kSlack = 1e-6;

}  // namespace

// The makers below set kind, end value and duration; this fills in the rest and queues the item in
// incoming_, so a tween made by a callback never grows items_ while update is looping over it.
TweenId Tweens::add(Item item, Object& target, TweenOptions options, Ease fallback) {
  item.target = target.weak();
  // Negative and NaN times count as zero (written so that NaN fails the test).
  if (!(item.duration > 0)) item.duration = 0;
  item.delay = options.delay > 0 ? options.delay : 0;
  item.ease = options.ease.value_or(fallback);
  item.on_start = std::move(options.on_start);
  item.on_complete = std::move(options.on_complete);
  // Has to follow the option lines above, because the comparison reads delay and ease. When the
  // request repeats a running tween, its own on_start and on_complete are dropped with it and the
  // running tween keeps the callbacks it has.
  if (item.kind == Kind::Scale || item.kind == Kind::Punch)
    if (TweenId running = claim_scale_slot(item)) return running;
  item.id = next_id_++;
  item.made_in_frame = clock_.frame();
  incoming_.push_back(std::move(item));
  return incoming_.back().id;
}

// Returns the id of a running scale tween that the request repeats exactly, or cancels the
// running one and returns 0.
TweenId Tweens::claim_scale_slot(const Item& request) {
  const Object* target = request.target.get();
  // Both lists count: a tween made earlier in this frame is still in incoming_ and holds the slot
  // too.
  for (auto* list : {&items_, &incoming_}) {
    for (Item& it : *list) {
      if (!live(it) || it.target.get() != target) continue;
      if (it.kind != Kind::Scale && it.kind != Kind::Punch) continue;
      const bool same = it.kind == request.kind && it.to == request.to &&
                        it.duration == request.duration && it.delay == request.delay &&
                        it.ease == request.ease &&
                        (it.kind != Kind::Punch || it.punch == request.punch);
      if (same) return it.id;
      // Only flagged, since this may run from a callback inside update's loop; update erases the
      // item afterwards.
      it.cancelled = true;
    }
  }
  // 0 tells add to queue the request; ids start at 1, so it cannot be mistaken for a running
  // tween.
  return 0;
}

TweenId Tweens::move(Object& target, Vec2 to, float duration, TweenOptions options) {
  Item item;
  item.kind = Kind::Move;
  // The z is a filler that apply never reads for a move.
  item.to = {to.x, to.y, 0};
  item.duration = duration;
  return add(std::move(item), target, std::move(options), Ease::ExpoOut);
}

TweenId Tweens::move_y(Object& target, float to, float duration, TweenOptions options) {
  Item item;
  item.kind = Kind::MoveY;
  item.to = {0, to, 0};
  item.duration = duration;
  return add(std::move(item), target, std::move(options), Ease::ExpoOut);
}

TweenId Tweens::scale(Object& target, Vec3 to, float duration, TweenOptions options) {
  Item item;
  item.kind = Kind::Scale;
  item.to = to;
  item.duration = duration;
  return add(std::move(item), target, std::move(options), Ease::ExpoOut);
}

TweenId Tweens::value(Object& owner, float from, float to, float duration,
                      std::function<void(float)> step, TweenOptions options) {
  Item item;
  item.kind = Kind::Value;
  item.from = {from, 0, 0};
  item.to = {to, 0, 0};
  item.duration = duration;
  item.step = std::move(step);
  return add(std::move(item), owner, std::move(options), Ease::ExpoOut);
}

TweenId Tweens::punch_scale(Object& target, Vec3 punch, float duration, Punch shape,
                            TweenOptions options) {
  Item item;
  item.kind = Kind::Punch;
  // For a punch, `to` holds the size of the swing, not an end scale; apply multiplies it by the
  // wave and adds it to `from`.
  item.to = punch;
  item.duration = duration;
  item.punch = shape;
  return add(std::move(item), target, std::move(options), Ease::Linear);
}

// Items that are not live stay in their list until update erases them, so lookups that care must
// ask this first.
bool Tweens::live(const Item& item) {
  return !item.cancelled && !item.done && !item.target.expired();
}

void Tweens::cancel(TweenId id) {
  for (auto* list : {&items_, &incoming_})
    for (Item& it : *list)
      if (it.id == id) it.cancelled = true;
}

void Tweens::cancel_all(const Object& target) {
  for (auto* list : {&items_, &incoming_})
    for (Item& it : *list)
      if (it.target.get() == &target) it.cancelled = true;
}

// True during the delay as well; false for a finished, cancelled or unknown id and for one whose
// object is gone.
bool Tweens::running(TweenId id) const {
  for (const auto* list : {&items_, &incoming_})
    for (const Item& it : *list)
      if (it.id == id) return live(it);
  return false;
}

std::size_t Tweens::count() const {
  std::size_t n = 0;
  for (const auto* list : {&items_, &incoming_})
    n += std::count_if(list->begin(), list->end(), live);
  return n;
}

void Tweens::apply(Item& item, Object& target, float t) {
  // The last step writes the end value itself, so rounding in the curve or in lerp cannot leave
  // the object slightly off.
  const bool end = t >= 1;
  const float f = ease(item.ease, t);
  switch (item.kind) {
    case Kind::Move:
    case Kind::MoveY: {
      Vec3 p = target.position();  // z always stays, and x too for move_y
      if (item.kind == Kind::Move) p.x = end ? item.to.x : lerp(item.from.x, item.to.x, f);
      p.y = end ? item.to.y : lerp(item.from.y, item.to.y, f);
      target.set_position(p);
      break;
    }
    case Kind::Scale:
      target.set_local_scale(end ? item.to : lerp(item.from, item.to, f));
      break;
    case Kind::Punch:
      target.set_local_scale(
          end ? item.from
              : item.from + item.to * punch_wave(f, item.punch.vibrato, item.punch.elasticity));
      break;
    case Kind::Value:
      if (item.step) item.step(end ? item.to.x : lerp(item.from.x, item.to.x, f));
      break;
  }
}

// With delay 0.25, duration 0.5 and steps of 0.125, the second call starts the tween at t = 0 and
// the sixth (elapsed 0.75) reaches t = 1. One step of 1 second would start and complete it in the
// same call.
void Tweens::advance(Item& item, float dt) {
  Object* target = item.target.get();
  if (!target || item.cancelled) return;
  item.elapsed += dt;
  if (item.elapsed + kSlack < item.delay) return;
  if (!item.started) {
    item.started = true;
    // Read before on_start runs, so moving or scaling the object in that callback does not shift
    // the start. Value tweens keep the `from` they were made with.
    if (item.kind == Kind::Move || item.kind == Kind::MoveY)
      item.from = target->position();
    else if (item.kind == Kind::Scale || item.kind == Kind::Punch)
      item.from = target->local_scale();
    if (item.on_start) item.on_start();
    // on_start may have cancelled this very tween; without this test it would still write one
    // step.
    if (item.cancelled) return;
  }
  const double run = item.elapsed - item.delay;
  // A duration of 0 takes the first branch, so it is never divided by and the tween ends on the
  // step it starts.
  const float t = run + kSlack >= item.duration ? 1.0f : static_cast<float>(run / item.duration);
  apply(item, *target, t);
  if (t < 1) return;
  // Set before the callback, so that on_complete can request the same scale or punch again without
  // being matched to this finished one.
  item.done = true;
  if (item.on_complete) item.on_complete();
}

void Tweens::update() {
  const std::uint64_t frame = clock_.frame();
  // Stable, so tweens advance in the order they were made; when two move the same object, the
  // later one writes last.
  const auto ready = std::stable_partition(
      incoming_.begin(), incoming_.end(), [&](const Item& it) { return it.made_in_frame < frame; });
  std::move(incoming_.begin(), ready, std::back_inserter(items_));
  incoming_.erase(incoming_.begin(), ready);
  // Callbacks may make tweens (they land in incoming_) or cancel them (a flag), so items_
  // keeps its size during the loop.
  for (std::size_t i = 0; i < items_.size(); ++i) advance(items_[i], clock_.delta());
  std::erase_if(items_, [](const Item& it) { return !live(it); });
}

// Drops everything without calling on_complete. next_id_ goes on counting, so old ids are not
// given out again.
void Tweens::clear() {
  items_.clear();
  incoming_.clear();
}

}  // namespace engine
