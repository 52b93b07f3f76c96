// SPDX-License-Identifier: Apache-2.0
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float spring(float t) {
  const float back = 1 - t;
  // A t above 1 would give pow a negative base and so NaN.
  return (t + std::sin(kPi * t * (0.2f + 2.5f * t * t * t)) * std::pow(back, 2.2f)) *
         (1 + 1.2f * back);
}

float elastic_out(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float p = 0.3f;
  return 1 + std::exp2(-10 * t) * std::sin((t - p / 4) * 2 * kPi / p);
}

float expo_out(float t) {
  // The formula reaches only about 0.999 at t = 1, so the end is pinned.
  return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
}

}  // namespace

float ease(Ease curve, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (curve) {
    case Ease::Linear:
      return t;
    case Ease::Spring:
      return spring(t);
    case Ease::ElasticOut:
      return elastic_out(t);
    case Ease::ExpoOut:
      return expo_out(t);
  }
  return t;
}

float punch_wave(float t, int vibrato, float elasticity) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float s = std::sin(2 * kPi * static_cast<float>(std::max(vibrato, 1)) * t);
  // Fades to zero at t = 1; elasticity 0 removes the negative swings.
  return (1 - t) * (s >= 0 ? s : std::clamp(elasticity, 0.0f, 1.0f) * s);
}

}  // namespace engine
