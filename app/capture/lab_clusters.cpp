// SPDX-License-Identifier: Apache-2.0
#include "app/capture/lab_clusters.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace tessera {
namespace {

constexpr int kRounds = 8;  // k-means rounds after the cut; most pictures settle in fewer

float axis(const engine::Lab& c, int a) {
  return a == 0 ? c.l : a == 1 ? c.a : c.b;
}

// A box of the cut: the members [begin, end) of the shared order.
struct Box {
  std::size_t begin = 0, end = 0;
  double error = 0;  // weighted squared distance to the mean
  int widest = 0;    // the axis of the largest weighted spread
};

class Cut {
 public:
  explicit Cut(const std::vector<WeightedColour>& colours) : c_(colours), order_(colours.size()) {
    std::iota(order_.begin(), order_.end(), std::size_t{0});
  }

  Box box(std::size_t begin, std::size_t end) const {
    double w = 0, sum[3] = {}, square[3] = {};
    for (std::size_t i = begin; i < end; ++i) {
      const WeightedColour& k = c_[order_[i]];
      w += k.weight;
      for (int a = 0; a < 3; ++a) {
        const double v = axis(k.lab, a);
        sum[a] += v * k.weight;
        square[a] += v * v * k.weight;
      }
    }
    Box b{begin, end, 0, 0};
    double widest = -1;
    for (int a = 0; a < 3; ++a) {
      const double spread = w > 0 ? square[a] - sum[a] * sum[a] / w : 0;
      b.error += spread;
      if (spread > widest) widest = spread, b.widest = a;
    }
    return b;
  }

  // Splits along the widest axis where half of the weight lies on each side; both halves keep
  // at least one member.
  std::pair<Box, Box> split(const Box& b) {
    const auto first = order_.begin() + static_cast<std::ptrdiff_t>(b.begin);
    const auto last = order_.begin() + static_cast<std::ptrdiff_t>(b.end);
    std::sort(first, last, [&](std::size_t x, std::size_t y) {
      const float vx = axis(c_[x].lab, b.widest), vy = axis(c_[y].lab, b.widest);
      return vx != vy ? vx < vy : x < y;
    });
    double total = 0;
    for (auto it = first; it != last; ++it) total += c_[*it].weight;
    double below = 0;
    std::size_t m = b.begin + 1;
    for (std::size_t i = b.begin; i + 1 < b.end; ++i) {
      below += c_[order_[i]].weight;
      m = i + 1;
      if (2 * below >= total) break;
    }
    return {box(b.begin, m), box(m, b.end)};
  }

  std::size_t member(std::size_t i) const { return order_[i]; }

 private:
  const std::vector<WeightedColour>& c_;
  std::vector<std::size_t> order_;
};

// The weighted mean of every colour whose group is `g`, for each group; empty groups go.
std::vector<WeightedColour> means(const std::vector<WeightedColour>& colours,
                                  const std::vector<int>& group, std::size_t groups) {
  std::vector<WeightedColour> out(groups);
  std::vector<std::array<double, 6>> sum(groups, std::array<double, 6>{});
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const WeightedColour& k = colours[i];
    auto& s = sum[static_cast<std::size_t>(group[i])];
    const double w = k.weight;
    s[0] += k.lab.l * w, s[1] += k.lab.a * w, s[2] += k.lab.b * w;
    s[3] += k.rgb[0] * w, s[4] += k.rgb[1] * w, s[5] += k.rgb[2] * w;
    out[static_cast<std::size_t>(group[i])].weight += w;
  }
  for (std::size_t g = 0; g < groups; ++g) {
    const double w = out[g].weight;
    if (w <= 0) continue;
    const auto& s = sum[g];
    out[g].lab = {float(s[0] / w), float(s[1] / w), float(s[2] / w)};
    out[g].rgb = {float(s[3] / w), float(s[4] / w), float(s[5] / w)};
  }
  std::erase_if(out, [](const WeightedColour& k) { return k.weight <= 0; });
  return out;
}

std::vector<engine::Lab> labsOf(const std::vector<WeightedColour>& groups) {
  std::vector<engine::Lab> labs;
  labs.reserve(groups.size());
  for (const WeightedColour& g : groups) labs.push_back(g.lab);
  return labs;
}

}  // namespace

int nearestInLab(const std::vector<engine::Lab>& palette, engine::Lab lab) {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (std::size_t p = 0; p < palette.size(); ++p) {
    const float d = engine::lab_distance2(palette[p], lab);
    if (d < bestDistance) bestDistance = d, best = static_cast<int>(p);
  }
  return best;
}

std::vector<WeightedColour> clusterColours(const std::vector<WeightedColour>& colours, int count) {
  if (count < 1 || colours.empty()) return {};
  // The cut: split the box worst represented by its mean until there are `count`.
  Cut cut(colours);
  std::vector<Box> boxes{cut.box(0, colours.size())};
  while (boxes.size() < static_cast<std::size_t>(count)) {
    auto worst = boxes.end();
    for (auto it = boxes.begin(); it != boxes.end(); ++it)
      if (it->end - it->begin > 1 && (worst == boxes.end() || it->error > worst->error)) worst = it;
    if (worst == boxes.end() || worst->error <= 0) break;
    const auto [low, high] = cut.split(*worst);
    *worst = low;
    boxes.push_back(high);
  }
  std::vector<int> group(colours.size());
  for (std::size_t b = 0; b < boxes.size(); ++b)
    for (std::size_t i = boxes[b].begin; i < boxes[b].end; ++i)
      group[cut.member(i)] = static_cast<int>(b);
  std::vector<WeightedColour> groups = means(colours, group, boxes.size());

  // k-means: each colour to its nearest mean, then the means again, until nothing moves.
  for (int round = 0; round < kRounds; ++round) {
    const std::vector<engine::Lab> centres = labsOf(groups);
    bool moved = false;
    for (std::size_t i = 0; i < colours.size(); ++i) {
      const int g = nearestInLab(centres, colours[i].lab);
      moved = moved || g != group[i];
      group[i] = g;
    }
    if (!moved) break;
    groups = means(colours, group, centres.size());
  }
  std::stable_sort(
      groups.begin(), groups.end(),
      [](const WeightedColour& x, const WeightedColour& y) { return x.weight > y.weight; });
  return groups;
}

}  // namespace tessera
