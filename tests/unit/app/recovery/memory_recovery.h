// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/services/recovery_store.h"

namespace tessera::testing {

// Kept work in memory; set-aside items are listed by name.
class MemoryRecovery : public engine::RecoveryStore {
 public:
  std::map<std::string, std::vector<uint8_t>> items;
  std::vector<std::string> setAside;  // names, in the order they were set aside
  std::vector<std::string> asideAs;   // name + suffix of each
  bool failing = false;               // nowhere to keep anything
  // When each item was kept; keep() stamps it from `clock` (a storage's, so that times compare)
  // when there is one.
  std::map<std::string, int64_t> times;
  int64_t* clock = nullptr;

  engine::Result<std::string> keep(std::string_view name, std::span<const uint8_t> bytes) override {
    if (failing) return engine::fail("no space left on device");
    items[std::string(name)] = {bytes.begin(), bytes.end()};
    if (clock) times[std::string(name)] = ++*clock;
    return std::string("/state/recovery");
  }
  std::vector<std::string> names() const override {
    std::vector<std::string> out;
    for (const auto& [name, bytes] : items) out.push_back(name);
    return out;
  }
  std::optional<std::vector<uint8_t>> read(std::string_view name) override {
    const auto it = items.find(std::string(name));
    if (it == items.end()) return std::nullopt;
    return it->second;
  }
  std::optional<int64_t> kept_at(std::string_view name) const override {
    const auto it = times.find(std::string(name));
    if (it == times.end() || !items.count(std::string(name))) return std::nullopt;
    return it->second;
  }
  engine::Result<std::string> set_aside(std::string_view name, std::string_view suffix) override {
    if (items.erase(std::string(name)) == 0)
      return engine::fail("nothing kept as " + std::string(name));
    setAside.emplace_back(name);
    asideAs.push_back(std::string(name) + std::string(suffix));
    return "/state/recovery/" + asideAs.back();
  }
  engine::Result<void> remove(std::string_view name) override {
    items.erase(std::string(name));
    return {};
  }
};

}  // namespace tessera::testing
