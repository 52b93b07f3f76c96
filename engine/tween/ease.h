// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace engine {

// Ease curves map the elapsed fraction t of a tween (0 to 1) to the fraction of the way from
// start to target. Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1.
enum class Ease {
  Linear,      // t
  Spring,      // overshoots the target, then settles on it
  ElasticOut,  // 1 + 2^(-10 t) sin((t - p/4) 2 pi / p), p = 0.3
  ExpoOut,     // 1 - 2^(-10 t); the default of move, scale and value tweens
};

// t is clamped to 0..1 first.
float ease(Ease curve, float t);

// The shape of a punch: 0 at both ends, a swing towards the punch direction that repeats
// `vibrato` times over the duration and fades linearly:
//   wave(t) = (1 - t) * s(t), with s(t) = sin(2 pi vibrato t) where it is positive and
//   elasticity * sin(2 pi vibrato t) where it is negative.
// Elasticity 0 never swings below the start; 1 swings as far back as forward.
float punch_wave(float t, int vibrato, float elasticity);

}  // namespace engine
