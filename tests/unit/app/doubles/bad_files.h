// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace tessera::testing {

// The first `keep` bytes of a file, as a write cut short would leave it.
inline std::vector<uint8_t> truncated(std::vector<uint8_t> bytes, std::size_t keep) {
  if (bytes.size() > keep) bytes.resize(keep);
  return bytes;
}

// `n` bytes of noise, the same for the same seed.
inline std::vector<uint8_t> noise(std::size_t n, unsigned seed = 7) {
  std::mt19937 gen(seed);
  std::vector<uint8_t> b(n);
  for (auto& v : b) v = static_cast<uint8_t>(gen());
  return b;
}

// A well-formed PNG signature and header chunk claiming a `side` x `side` RGBA picture, with no
// pixel data after it: a decoder must refuse it before allocating anything.
inline std::vector<uint8_t> hugeHeaderPng(uint32_t side = 100000) {
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
  auto put32 = [&b](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
  };
  const std::size_t typeAt = b.size();
  for (char c : {'I', 'H', 'D', 'R'}) b.push_back(static_cast<uint8_t>(c));
  put32(side);
  put32(side);
  for (uint8_t v : {8, 6, 0, 0, 0}) b.push_back(v);  // 8-bit RGBA, no interlace
  uint32_t crc = 0xffffffffu;                        // CRC-32 of type and data
  for (std::size_t i = typeAt; i < b.size(); ++i) {
    crc ^= b[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  put32(~crc);
  return b;
}

}  // namespace tessera::testing
