// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cmath>

namespace engine {

// Float vectors and a rectangle, small enough to pass by value, with operators found through their
// arguments and the interpolation between two values. Equality is exact, without a tolerance, so
// computed results that differ by rounding are unequal.
struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  // Component-wise product, used for scales.
  friend Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  friend bool operator==(Vec3, Vec3) = default;
  Vec2 xy() const { return {x, y}; }
};

// Axis-aligned rectangle, origin at its lower-left corner (y grows upwards).
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  // Half-open: of two rectangles that meet at x = 10, only the right one contains a point there.
  // Zero width or height contains nothing.
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  friend bool operator==(Rect, Rect) = default;
};

inline float lerp(float a, float b, float t) {
  // t is not clamped: lerp(2, 6, 1.5f) gives 8.
  return a + (b - a) * t;
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
  return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)};
}

}  // namespace engine
