#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/services/storage.h"

namespace tessera::testing {

// Files in memory, with a log of every write and removal in order.
class MemoryStorage : public engine::Storage {
 public:
  std::map<std::string, std::vector<uint8_t>> files;
  std::vector<std::string> dirs;
  std::vector<std::string> log;  // "write PATH", "remove PATH", "mkdir PATH"
  bool full = false;             // every write fails, as on a full disk

  std::filesystem::path data_dir() const override { return "/data"; }
  bool exists(std::string_view path) const override { return files.count(std::string(path)) > 0; }
  std::vector<uint8_t> read_all(std::string_view path) const override {
    const auto it = files.find(std::string(path));
    return it == files.end() ? std::vector<uint8_t>{} : it->second;
  }
  engine::Result<void> write_all(std::string_view path, std::span<const uint8_t> bytes) override {
    if (full) return engine::fail("no space left on device");
    log.push_back("write " + std::string(path));
    files[std::string(path)] = {bytes.begin(), bytes.end()};
    return {};
  }
  engine::Result<void> remove(std::string_view path) override {
    log.push_back("remove " + std::string(path));
    files.erase(std::string(path));
    return {};
  }
  engine::Result<void> create_dirs(std::string_view path) override {
    log.push_back("mkdir " + std::string(path));
    dirs.emplace_back(path);
    return {};
  }
  std::vector<std::string> list(std::string_view, std::string_view) const override { return {}; }
};

}  // namespace tessera::testing
