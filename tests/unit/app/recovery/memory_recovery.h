/*
 * Keeps recovery items in a map from name to bytes that tests fill and inspect directly. Both
 * set_aside and remove erase an entry, but only set_aside records its name.
 */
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
  std::vector<std::string> setAside;
  bool failing = false;  // nowhere to keep anything

  engine::Result<std::string> keep(std::string_view name, std::span<const uint8_t> bytes) override {
    if (failing) return engine::fail("no space left on device");
    items[std::string(name)] = {bytes.begin(), bytes.end()};
    return std::string("/state/recovery");
  }
  std::vector<std::string> names() const override {
    std::vector<std::string> out;
    // The map iterates in key order, so names come out sorted whatever order they were kept in:
    // List-0-4c.png before List-9-27c.png.
    for (const auto& [name, bytes] : items) out.push_back(name);
    return out;
  }
  std::optional<std::vector<uint8_t>> read(std::string_view name) override {
    const auto it = items.find(std::string(name));
    if (it == items.end()) return std::nullopt;
    return it->second;
  }
  engine::Result<void> set_aside(std::string_view name) override {
    // Only a name that was present is recorded, so setting it aside twice lists it once. An
    // unknown name still returns success.
    if (items.erase(std::string(name)) > 0) setAside.emplace_back(name);
    return {};
  }
  engine::Result<void> remove(std::string_view name) override {
    items.erase(std::string(name));
    return {};
  }
};

}  // namespace tessera::testing
