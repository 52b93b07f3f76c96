// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "engine/scene/weak.h"
#include "engine/time/clock.h"
#include "engine/tween/ease.h"

namespace engine {

using TweenId = std::uint64_t;  // 0 is never a tween

// Written with designated initializers: {.ease = Ease::Linear, .on_complete = ...}. Every
// member has an initializer so that leaving some out draws no warning.
struct TweenOptions {
  // Unset: exponential ease-out, except punches, which run linearly through their wave.
  std::optional<Ease> ease = {};
  float delay = 0;  // seconds before the tween starts and takes its start value
  std::function<void()> on_start = {};
  std::function<void()> on_complete = {};  // not called when the tween is cancelled
};

struct Punch {
  int vibrato = 10;      // swings over the duration
  float elasticity = 1;  // 0..1: how far each swing goes back past the start
  friend bool operator==(Punch, Punch) = default;
};

// Tweens drive a value from where it is when the tween starts to a target over a duration.
// Each holds a weak handle to its object: once the object is destroyed the tween ends without
// a completion call. A tween made during a frame first advances in the next frame's update.
//
// Scale and punch tweens share one slot per object. A request on an object whose slot is busy
// (running or still in its delay) with the same kind, target, duration, curve, delay and punch
// settings is dropped and returns the running tween's id; any other request cancels the
// running one (no completion call) and starts from the scale the object has when it begins.
class Tweens {
 public:
  explicit Tweens(const Clock& clock) : clock_(clock) {}

  // World x and y; z is left as it is.
  TweenId move(Object& target, Vec2 to, float duration, TweenOptions options = {});
  TweenId move_y(Object& target, float to, float duration, TweenOptions options = {});
  TweenId scale(Object& target, Vec3 to, float duration, TweenOptions options = {});
  // Calls step with a value from `from` to `to`; owner bounds its life.
  TweenId value(Object& owner, float from, float to, float duration,
                std::function<void(float)> step, TweenOptions options = {});
  // The local scale swings around its start by punch * punch_wave(...) and ends on the start.
  TweenId punch_scale(Object& target, Vec3 punch, float duration, Punch shape = {},
                      TweenOptions options = {});

  void cancel(TweenId id);
  void cancel_all(const Object& target);
  bool running(TweenId id) const;
  std::size_t count() const;

  // Advances every tween made before this frame by the clock's step; called once per frame.
  void update();
  void clear();

 private:
  enum class Kind { Move, MoveY, Scale, Value, Punch };
  struct Item {
    TweenId id = 0;
    Kind kind = Kind::Value;
    Weak<Object> target;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::ExpoOut;
    Vec3 to{};
    Vec3 from{};
    Punch punch;
    std::function<void(float)> step;
    std::function<void()> on_start;
    std::function<void()> on_complete;
    std::uint64_t made_in_frame = 0;
    double elapsed = 0;  // double: many small float steps must still add up to the duration
    bool started = false;
    bool cancelled = false;
    bool done = false;
  };

  TweenId add(Item item, Object& target, TweenOptions options, Ease fallback);
  TweenId claim_scale_slot(const Item& request);
  void advance(Item& item, float dt);
  static void apply(Item& item, Object& target, float t);
  static bool live(const Item& item);

  const Clock& clock_;
  std::vector<Item> items_;
  std::vector<Item> incoming_;  // made since the last update began; they join in a later one
  TweenId next_id_ = 1;
};

}  // namespace engine
