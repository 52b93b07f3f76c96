// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/color.h"
#include "engine/scene/component.h"

namespace engine {

// A burst of confetti: small coloured rectangles thrown out from a point, falling under
// gravity, fluttering (their width swings with a spin angle) and fading out at the end of their
// life. The model is deterministic for a given seed, so screenshots repeat.
class Particles final : public Component {
 public:
  // Where the pieces live. World: world units, drawn with the world through the main camera.
  // Window: hundredths of the window's height from the window's middle (y up), drawn over
  // everything, the UI included, whatever the view does.
  enum class Space { World, Window };
  struct Particle {
    Vec2 position;  // world units
    Vec2 velocity;  // world units per second
    Vec2 size;      // world units, before the flutter
    float angle = 0;
    float spin = 0;  // radians per second
    float age = 0, life = 1;
    Color color;
  };

  std::vector<Color> palette{{0.95f, 0.3f, 0.35f, 1},
                             {0.25f, 0.6f, 0.95f, 1},
                             {1.0f, 0.8f, 0.2f, 1},
                             {0.4f, 0.85f, 0.45f, 1},
                             {0.7f, 0.45f, 0.95f, 1}};
  float speed_min = 6, speed_max = 14;  // world units per second
  Vec2 area{0, 0};                      // half size of the box around the origin pieces start in
  float direction = 1.5707964f;         // radians from the x axis: straight up
  float spread = 1.2f;                  // radians either side of the direction
  float gravity = 12;                   // world units per second squared, downwards
  float life_min = 1.5f, life_max = 2.5f;
  Vec2 piece_size{0.5f, 0.3f};
  float fade_time = 0.5f;  // seconds at the end of a life over which a piece fades out
  int sorting_order = 100;
  Space space = Space::World;

  explicit Particles(uint32_t seed = 1) : rng_(seed ? seed : 1) {}

  // Adds `count` pieces at the object's world position, thrown towards `direction`.
  void burst(int count);
  // Adds `count` pieces at `origin` (in the particles' space; anywhere within `area` of it),
  // thrown towards `towards` (radians) give or take `spread`.
  void burst_at(int count, Vec2 origin, float towards);
  // Advances every piece by dt seconds and drops the expired ones.
  void step(float dt);
  void clear() { pieces_.clear(); }

  const std::vector<Particle>& pieces() const { return pieces_; }

 protected:
  // Steps the pieces by the engine's frame time.
  void update() override;

 public:
  // Colour of a piece now, with the fade applied.
  Color color_of(const Particle& p) const;
  // Drawn width of a piece now, with the flutter applied.
  static float flutter_width(const Particle& p);

 private:
  float uniform(float lo, float hi);

  std::vector<Particle> pieces_;
  uint32_t rng_;
};

}  // namespace engine
