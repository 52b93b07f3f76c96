// SPDX-License-Identifier: Apache-2.0
#include "engine/gfx/lab_color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// The sRGB transfer curve undone, per 8-bit channel.
const std::array<float, 256>& linear_channels() {
  // Filled once, on the first call, and shared by later ones. Bytes 0 to 10 fall on the straight
  // segment (10 / 255 = 0.0392), 11 and up on the power curve.
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int v = 0; v < 256; ++v) {
      const double c = v / 255.0;
      t[static_cast<std::size_t>(v)] =
          static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return t;
  }();
  return table;
}

// A cube root, replaced near zero by a straight line. The two pieces meet at t = e, where both
// give 24 / 116 = 0.2069, so there is no jump; at t = 0 the result is 16 / 116, which makes
// black's lightness come out as 0.
double lab_f(double t) {
  constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
  return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
}

Lab lab_of_linear(double r, double g, double b) {
  // sRGB primaries to XYZ, divided by the D65 white point.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const double fx = lab_f(x), fy = lab_f(y), fz = lab_f(z);
  return {static_cast<float>(116.0 * fy - 16.0), static_cast<float>(500.0 * (fx - fy)),
          static_cast<float>(200.0 * (fy - fz))};
}

double linear_of(float c) {
  const double v = c > 0 ? std::min(static_cast<double>(c), 1.0) : 0.0;  // NaN counts as 0
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double degrees(double radians) {
  return radians * 180.0 / std::numbers::pi;
}
double radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

// Hue angle in degrees, 0..360; 0 for a colour without chroma.
double hue_of(double b, double a) {
  if (a == 0 && b == 0) return 0;
  // atan2 answers in -180..180, so negative angles are moved up a turn: -90 becomes 270.
  const double h = degrees(std::atan2(b, a));
  return h < 0 ? h + 360 : h;
}

constexpr double kPow25To7 = 6103515625.0;  // 25^7
// The cosines and sines of 30, 6 and 63 degrees, in T's terms.
constexpr double kCos30 = 0.86602540378443865, kSin30 = 0.5;
constexpr double kCos6 = 0.99452189536827333, kSin6 = 0.10452846326765347;
constexpr double kCos63 = 0.45399049973954675, kSin63 = 0.89100652418836786;
double pow7(double v) {
  const double v2 = v * v;
  return v2 * v2 * v2 * v;
}

}  // namespace

Lab lab_of_bytes(uint8_t r, uint8_t g, uint8_t b) {
  const auto& lin = linear_channels();
  return lab_of_linear(lin[r], lin[g], lin[b]);
}

Lab lab_of(Color c) {
  return lab_of_linear(linear_of(c.r), linear_of(c.g), linear_of(c.b));
}

float delta_e_2000(Lab x, Lab y) {
  const double l1 = x.l, a1 = x.a, b1 = x.b, l2 = y.l, a2 = y.a, b2 = y.b;
  // Lab values are small: plain square roots, not hypot's care for overflow, which costs more
  // than the rest of the formula.
  const double c_mean = (std::sqrt(a1 * a1 + b1 * b1) + std::sqrt(a2 * a2 + b2 * b2)) / 2;
  const double c7 = pow7(c_mean);
  // Stretches a for weakly coloured pairs: g is 0.5 at zero mean chroma, about 0.146 at 25, and
  // nears 0 for vivid colours.
  const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + kPow25To7)));
  const double a1p = (1 + g) * a1, a2p = (1 + g) * a2;
  const double c1p = std::sqrt(a1p * a1p + b1 * b1), c2p = std::sqrt(a2p * a2p + b2 * b2);
  const double h1p = hue_of(b1, a1p), h2p = hue_of(b2, a2p);

  const double dl = l2 - l1, dc = c2p - c1p;
  double dh = 0;
  // When either chroma is 0 its hue means nothing, so the hue difference stays 0.
  if (c1p * c2p != 0) {
    dh = h2p - h1p;
    // Takes the short way round the circle: from 350 to 10 the raw difference is -340, which
    // becomes 20.
    if (dh > 180)
      dh -= 360;
    else if (dh < -180)
      dh += 360;
  }
  const double dhh = 2 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2));

  const double lp = (l1 + l2) / 2, cp = (c1p + c2p) / 2;
  // With one colour neutral, its hue is 0 and the plain sum is already the other colour's hue, so
  // it must not be halved.
  double hp = h1p + h2p;
  if (c1p * c2p != 0) {
    // Hues more than half a turn apart average across the 0/360 seam: 340 and 10 sum to 350 and
    // give 355, while 350 and 30 sum to 380 and give 10.
    if (std::abs(h1p - h2p) <= 180)
      hp /= 2;
    else
      hp = hp < 360 ? (hp + 360) / 2 : (hp - 360) / 2;
  }
  // T's four cosines from one sine and cosine of the mean hue, by the angle-sum rules.
  const double ch = std::cos(radians(hp)), shh = std::sin(radians(hp));
  // Doubling gives 2h, adding h gives 3h, and doubling 2h gives 4h, so each line needs the ones
  // before it.
  const double c2 = 2 * ch * ch - 1, s2 = 2 * shh * ch;
  const double c3 = c2 * ch - s2 * shh, s3 = s2 * ch + c2 * shh;
  const double c4 = 2 * c2 * c2 - 1, s4 = 2 * s2 * c2;
  const double t = 1 - 0.17 * (ch * kCos30 + shh * kSin30) + 0.24 * c2 +
                   0.32 * (c3 * kCos6 - s3 * kSin6) - 0.20 * (c4 * kCos63 + s4 * kSin63);
  const double hue = (hp - 275) / 25;
  // A bell around hue 275: 30 at its centre, about 11 at hue 300.
  const double d_theta = 30 * std::exp(-hue * hue);
  const double cp7 = pow7(cp);
  const double rc = 2 * std::sqrt(cp7 / (cp7 + kPow25To7));
  const double l50 = (lp - 50) * (lp - 50);
  const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
  const double sc = 1 + 0.045 * cp;
  const double sh = 1 + 0.015 * cp * t;
  const double rt = -std::sin(radians(2 * d_theta)) * rc;
  const double tl = dl / sl, tc = dc / sc, th = dhh / sh;
  // Swapping the arguments flips the signs of both tc and th, so their product, and with it the
  // result, is unchanged.
  return static_cast<float>(std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th));
}

}  // namespace engine
