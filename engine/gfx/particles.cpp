// SPDX-License-Identifier: Apache-2.0
#include "engine/gfx/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"

namespace engine {

// Throws pieces with random placement, speed, spin and life, then moves and ages them each frame
// until they expire. The random draws share one generator state, so a seed repeats its pieces only
// if the bursts and their settings repeat in the same order. The look of a piece is worked out
// from its age and angle without changing it.
float Particles::uniform(float lo, float hi) {
  // xorshift32: small, fast and the same on every platform.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return lo + (hi - lo) * float(rng_ >> 8) / float(1u << 24);
}

void Particles::burst(int count) {
  burst_at(count, object().position().xy(), direction);
}

void Particles::burst_at(int count, Vec2 origin, float towards) {
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin + Vec2{uniform(-area.x, area.x), uniform(-area.y, area.y)};
    const float a = towards + uniform(-spread, spread);
    const float v = uniform(speed_min, speed_max);
    p.velocity = {std::cos(a) * v, std::sin(a) * v};
    p.size = piece_size * uniform(0.7f, 1.3f);
    p.angle = uniform(0, 2 * std::numbers::pi_v<float>);
    p.spin = uniform(-8, 8);
    p.life = uniform(life_min, life_max);
    p.color = palette.empty()
                  ? Color::white()
                  : palette[std::size_t(uniform(0, 1) * palette.size()) % palette.size()];
    pieces_.push_back(p);
  }
}

void Particles::step(float dt) {
  if (dt <= 0) return;
  for (auto& p : pieces_) {
    // Velocity changes before position, so a piece moves by its new speed. The exponential drag
    // compounds evenly: two half steps slow a piece as much as one whole step.
    p.velocity.y -= gravity * dt;
    // Air drag keeps pieces from falling like stones, which reads as paper.
    const float drag = std::exp(-1.5f * dt);
    p.velocity = p.velocity * drag;
    p.position = p.position + p.velocity * dt;
    p.angle += p.spin * dt;
    p.age += dt;
  }
  std::erase_if(pieces_, [](const Particle& p) { return p.age >= p.life; });
}

void Particles::update() {
  step(engine().clock().delta());
  if (!pieces_.empty()) engine().keep_awake();  // still flying
}

Color Particles::color_of(const Particle& p) const {
  const float left = p.life - p.age;
  // With fade_time 0.5, a piece with 0.25 seconds left is at half its alpha.
  const float fade = fade_time > 0 ? std::clamp(left / fade_time, 0.0f, 1.0f) : 1.0f;
  return p.color.with_alpha(p.color.a * fade);
}

float Particles::flutter_width(const Particle& p) {
  // The floor of 0.15 keeps a piece visible when it turns edge-on.
  return p.size.x * std::max(0.15f, std::abs(std::cos(p.angle)));
}

}  // namespace engine
