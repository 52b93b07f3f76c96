/*
 * Reduces a picture to a few colours by median cut and maps the colour slider to its stops.
 * reduceColours() counts the pixels per colour in tenths, splits the list of distinct colours into
 * boxes, and repaints each pixel with its box's representative. The boxes are index ranges into
 * one shared entry list that split() reorders in place, so the ranges must stay disjoint and
 * together cover the list.
 */
#include "app/capture/colour_reduction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/board/board_colors.h"

namespace tessera {
namespace {

constexpr int kLevels = 11;  // tenths 0..10 per channel
constexpr int kKeys = kLevels * kLevels * kLevels;

// One distinct colour and its pixel count. Entries are made only for counts above 0, which keeps
// the division in meanOf() valid for a box that is not empty.
struct Entry {
  std::array<int, 3> tenths;
  int64_t count;
};

// A box of median cut: the entries [begin, end) of the shared list.
struct Box {
  std::size_t begin, end;
  double error;  // sum of count x squared distance to the box's mean
};

// Packs the three tenths as base 11 digits: {1, 2, 3} gives (1 * 11 + 2) * 11 + 3 = 146. Back
// again, 146 / 121 = 1, 146 / 11 % 11 = 2 and 146 % 11 = 3.
int keyOf(const std::array<int, 3>& t) {
  return (t[0] * kLevels + t[1]) * kLevels + t[2];
}

std::array<double, 3> meanOf(const std::vector<Entry>& e, const Box& b) {
  std::array<double, 3> sum{};
  double n = 0;
  for (std::size_t i = b.begin; i < b.end; ++i) {
    for (std::size_t c = 0; c < 3; ++c) sum[c] += double(e[i].tenths[c]) * double(e[i].count);
    n += double(e[i].count);
  }
  for (double& s : sum) s /= n;
  return sum;
}

// The squared distances are summed over pixels, not averaged, so common colours weigh more. Tenths
// 2 and 4 with counts 3 and 1 have mean 2.5 and spread 3 * 0.25 + 2.25 = 3.
std::array<double, 3> spreadOf(const std::vector<Entry>& e, const Box& b) {
  const auto mean = meanOf(e, b);
  std::array<double, 3> spread{};
  for (std::size_t i = b.begin; i < b.end; ++i)
    for (std::size_t c = 0; c < 3; ++c) {
      const double d = double(e[i].tenths[c]) - mean[c];
      spread[c] += d * d * double(e[i].count);
    }
  return spread;
}

Box makeBox(const std::vector<Entry>& e, std::size_t begin, std::size_t end) {
  Box b{begin, end, 0};
  const auto s = spreadOf(e, b);
  b.error = s[0] + s[1] + s[2];
  return b;
}

// Splits the box along its widest channel where half of its pixels lie on each side. Both
// halves keep at least one entry.
std::pair<Box, Box> split(std::vector<Entry>& e, const Box& b) {
  const auto spread = spreadOf(e, b);
  const std::size_t channel =
      static_cast<std::size_t>(std::max_element(spread.begin(), spread.end()) - spread.begin());
  // Sorting stays inside this box's range, so the ranges of the other boxes remain valid.
  const auto first = e.begin() + static_cast<std::ptrdiff_t>(b.begin);
  const auto last = e.begin() + static_cast<std::ptrdiff_t>(b.end);
  std::sort(first, last, [channel](const Entry& a, const Entry& z) {
    if (a.tenths[channel] != z.tenths[channel]) return a.tenths[channel] < z.tenths[channel];
    // Keys are distinct, so this makes the order complete and the result repeatable, although
    // std::sort does not keep the order of equal elements.
    return keyOf(a.tenths) < keyOf(z.tenths);
  });
  int64_t total = 0;
  for (auto it = first; it != last; ++it) total += it->count;
  int64_t below = 0;
  std::size_t m = b.begin + 1;
  // Stops before the last entry so that the upper half is never empty; the box must hold at least
  // two. Counts 5, 1, 1 cut after the first entry, as 2 * 5 >= 7; counts 1, 1, 5 run to the end
  // and leave the last entry alone above.
  for (std::size_t i = b.begin; i + 1 < b.end; ++i) {
    below += e[i].count;
    m = i + 1;
    if (2 * below >= total) break;
  }
  return {makeBox(e, b.begin, m), makeBox(e, m, b.end)};
}

// The box's own entry nearest to its mean: boxes share no entry, so no two boxes pick the
// same colour.
std::array<int, 3> representative(const std::vector<Entry>& e, const Box& b) {
  const auto mean = meanOf(e, b);
  std::size_t best = b.begin;
  double bestDistance = -1;
  for (std::size_t i = b.begin; i < b.end; ++i) {
    double d = 0;
    for (std::size_t c = 0; c < 3; ++c) {
      const double diff = double(e[i].tenths[c]) - mean[c];
      d += diff * diff;
    }
    // Of two entries equally near the mean, the one with more pixels wins.
    if (bestDistance < 0 || d < bestDistance || (d == bestDistance && e[i].count > e[best].count)) {
      best = i;
      bestDistance = d;
    }
  }
  return e[best].tenths;
}

uint8_t byteOfTenth(int tenth) {
  return engine::to_byte(static_cast<float>(tenth) / 10.0f);
}

}  // namespace

int colourStopAt(float value) {
  // Written as value > 0 so that NaN also ends at 0. With five choices, 0.3 * 4 = 1.2 would round
  // to stop 1.
  const float v = value > 0 ? std::min(value, 1.0f) : 0.0f;
  const int last = static_cast<int>(kColourChoices.size()) - 1;
  return std::clamp(static_cast<int>(std::lround(v * float(last))), 0, last);
}

float colourStopValue(int stop) {
  const int last = static_cast<int>(kColourChoices.size()) - 1;
  return static_cast<float>(std::clamp(stop, 0, last)) / static_cast<float>(last);
}

std::string colourLabel(int count) {
  return count <= 0 ? "all" : std::to_string(count);
}

// Works in place. A count of 0 or less returns before anything is rounded; a positive one rounds
// the channels to tenths even when the picture already has few enough colours.
void reduceColours(engine::Texture& picture, int count) {
  if (count <= 0 || picture.empty()) return;
  const auto bpp = static_cast<std::size_t>(picture.bytes_per_pixel());
  const std::size_t pixels = static_cast<std::size_t>(picture.width()) * picture.height();
  uint8_t* data = picture.data();

  std::vector<int64_t> histogram(kKeys, 0);
  std::vector<int> keys(pixels);
  for (std::size_t k = 0; k < pixels; ++k) {
    const uint8_t* p = data + k * bpp;
    const int key = keyOf({tenthOfByte(p[0]), tenthOfByte(p[1]), tenthOfByte(p[2])});
    keys[k] = key;
    ++histogram[static_cast<std::size_t>(key)];
  }
  std::vector<Entry> entries;
  for (int key = 0; key < kKeys; ++key)
    if (histogram[static_cast<std::size_t>(key)] > 0)
      entries.push_back({{key / (kLevels * kLevels), key / kLevels % kLevels, key % kLevels},
                         histogram[static_cast<std::size_t>(key)]});

  // Each box becomes one colour: split the box that is worst represented by its mean until
  // there are `count` of them (or every colour has a box of its own).
  std::vector<Box> boxes{makeBox(entries, 0, entries.size())};
  while (boxes.size() < static_cast<std::size_t>(count)) {
    auto worst = boxes.end();
    // A box with a single entry cannot be split, so it is passed over; when only such boxes
    // remain, the result has fewer than count colours.
    for (auto it = boxes.begin(); it != boxes.end(); ++it)
      if (it->end - it->begin > 1 && (worst == boxes.end() || it->error > worst->error)) worst = it;
    if (worst == boxes.end()) break;
    // Both halves are copies, so overwriting the old box is harmless. That has to happen before
    // push_back(), which may move the vector's storage and invalidate the iterator.
    const auto [low, high] = split(entries, *worst);
    *worst = low;
    boxes.push_back(high);
  }

  // Colours that do not occur stay at -1; the repainting below never reads those, because each
  // pixel's key has an entry in one of the boxes.
  std::vector<int> mapped(kKeys, -1);
  for (const Box& b : boxes) {
    const int target = keyOf(representative(entries, b));
    for (std::size_t i = b.begin; i < b.end; ++i)
      mapped[static_cast<std::size_t>(keyOf(entries[i].tenths))] = target;
  }
  for (std::size_t k = 0; k < pixels; ++k) {
    const int target = mapped[static_cast<std::size_t>(keys[k])];
    uint8_t* p = data + k * bpp;
    // Only the first three bytes are written, so the alpha of an RGBA picture is kept.
    p[0] = byteOfTenth(target / (kLevels * kLevels));
    p[1] = byteOfTenth(target / kLevels % kLevels);
    p[2] = byteOfTenth(target % kLevels);
  }
}

}  // namespace tessera
