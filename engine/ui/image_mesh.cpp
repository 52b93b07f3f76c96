// SPDX-License-Identifier: Apache-2.0
#include "engine/ui/image_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/ui/image.h"

namespace engine {

namespace {

// Maps points of the unit square onto the rectangle and the sprite's texels.
struct Quad {
  Rect rect, uv;
  UiVertex at(Vec2 p) const {
    return {{rect.x + p.x * rect.w, rect.y + p.y * rect.h}, {uv.x + p.x * uv.w, uv.y + p.y * uv.h}};
  }
  // Two triangles sharing the diagonal from a to b, the lower left and upper right corners in unit
  // coordinates.
  void box(std::vector<UiVertex>& out, Vec2 a, Vec2 b) const {
    for (Vec2 p : {a, Vec2{b.x, a.y}, b, a, b, Vec2{a.x, b.y}}) out.push_back(at(p));
  }
};

Rect uv_of(const Image& image) {
  // An empty texture has to stop here, as its size is the divisor below.
  if (!image.sprite || !image.sprite->texture || image.sprite->texture->empty())
    return {0, 0, 1, 1};
  const float w = float(image.sprite->texture->width()), h = float(image.sprite->texture->height());
  const Rect r = image.sprite->rect;
  return {r.x / w, r.y / h, r.w / w, r.h / h};
}

// Degrees run counter-clockwise from the right, as edge_point and the corner table expect.
float start_angle(FillOrigin o) {
  switch (o) {
    case FillOrigin::Right:
      return 0;
    case FillOrigin::Top:
      return 90;
    case FillOrigin::Left:
      return 180;
    case FillOrigin::Bottom:
      return 270;
  }
  return 90;
}

// Where a ray from the centre of the unit square at `degrees` leaves it.
Vec2 edge_point(float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180;
  const float dx = std::cos(r), dy = std::sin(r);
  // Stretches the ray until its longer component reaches 0.5, the distance from centre to edge. At
  // 45 degrees both are about 0.707, so t is about 0.707 and the point is (1, 1).
  const float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}

// A fan from the centre through the square's boundary, over `sweep` degrees from `start`.
void radial(std::vector<UiVertex>& out, const Quad& q, float start, float sweep, bool clockwise) {
  const float dir = clockwise ? -1.0f : 1.0f;
  struct Stop {
    float along;
    Vec2 p;
  };
  std::vector<Stop> stops{{0, edge_point(start)}};
  // The fan needs a vertex at each corner it passes, or a triangle would cut straight across that
  // corner.
  const std::array<Stop, 4> corners{{{45, {1, 1}}, {135, {0, 1}}, {225, {0, 0}}, {315, {1, 0}}}};
  for (const Stop& c : corners) {
    // Distance from the start in the direction of the sweep; 720 keeps the value given to fmod
    // positive. Clockwise from 90, the corner at 45 gives 765, hence 45, and the one at 135 gives
    // 675, hence 315. A sweep of 90 thus keeps only the first.
    const float along = std::fmod(dir * (c.along - start) + 720.0f, 360.0f);
    if (along > 0 && along < sweep) stops.push_back({along, c.p});
  }
  // The corners are listed by angle, not by distance from the start. The first stop is the start
  // itself and stays in front.
  std::sort(stops.begin() + 1, stops.end(),
            [](const Stop& a, const Stop& b) { return a.along < b.along; });
  stops.push_back({sweep, edge_point(start + dir * sweep)});
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    out.push_back(q.at({0.5f, 0.5f}));
    out.push_back(q.at(stops[i].p));
    out.push_back(q.at(stops[i + 1].p));
  }
}

}  // namespace

std::vector<UiVertex> image_triangles(const Image& image, Rect rect) {
  std::vector<UiVertex> out;
  const Quad q{rect, uv_of(image)};
  const float a = image.type == ImageType::Filled ? image.fill_amount() : 1.0f;
  if (a <= 0) return out;
  // A full image is a plain box whatever its fill method, so radial only gets sweeps below 360
  // degrees.
  if (a >= 1) {
    q.box(out, {0, 0}, {1, 1});
    return out;
  }
  switch (image.fill_method) {
    case FillMethod::Horizontal:
      if (image.fill_origin == FillOrigin::Right)
        q.box(out, {1 - a, 0}, {1, 1});
      else
        q.box(out, {0, 0}, {a, 1});
      break;
    case FillMethod::Vertical:
      if (image.fill_origin == FillOrigin::Top)
        q.box(out, {0, 1 - a}, {1, 1});
      else
        q.box(out, {0, 0}, {1, a});
      break;
    case FillMethod::Radial:
      radial(out, q, start_angle(image.fill_origin), a * 360, image.fill_clockwise);
      break;
  }
  return out;
}

}  // namespace engine
