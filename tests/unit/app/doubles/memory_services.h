// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/services/preferences.h"
#include "engine/services/resources.h"
#include "engine/services/storage.h"

namespace tessera::testing {

// Files in memory, with a log of every write and removal in order.
class MemoryStorage : public engine::Storage {
 public:
  std::map<std::string, std::vector<uint8_t>> files;
  std::vector<std::string> dirs;
  std::vector<std::string> log;  // "write PATH", "remove PATH", "mkdir PATH", "set aside PATH"
  bool full = false;             // every write fails, as on a full disk
  bool readOnly = false;         // every write, removal and move fails, as in a read-only folder
  bool failSetAside = false;     // only moving a file aside fails
  // When each file was written, on a clock that ticks once a write; a file put in `files`
  // directly has no time.
  std::map<std::string, int64_t> times;
  int64_t clock = 0;

  std::filesystem::path data_dir() const override { return "/data"; }
  bool exists(std::string_view path) const override { return files.count(std::string(path)) > 0; }
  std::optional<int64_t> modified_at(std::string_view path) const override {
    const auto it = times.find(std::string(path));
    if (it == times.end() || !exists(path)) return std::nullopt;
    return it->second;
  }
  std::vector<uint8_t> read_all(std::string_view path) const override {
    const auto it = files.find(std::string(path));
    return it == files.end() ? std::vector<uint8_t>{} : it->second;
  }
  engine::Result<void> write_all(std::string_view path, std::span<const uint8_t> bytes) override {
    if (full) return engine::fail("no space left on device");
    if (readOnly) return engine::fail("read-only file system");
    log.push_back("write " + std::string(path));
    files[std::string(path)] = {bytes.begin(), bytes.end()};
    times[std::string(path)] = ++clock;
    return {};
  }
  engine::Result<void> remove(std::string_view path) override {
    if (readOnly) return engine::fail("read-only file system");
    log.push_back("remove " + std::string(path));
    files.erase(std::string(path));
    return {};
  }
  engine::Result<std::string> set_aside(std::string_view path, std::string_view suffix) override {
    if (readOnly || failSetAside) return engine::fail("read-only file system");
    const auto it = files.find(std::string(path));
    if (it == files.end()) return engine::fail("no such file " + std::string(path));
    std::string target = std::string(path) + std::string(suffix);
    for (int n = 2; files.count(target) > 0; ++n)
      target = std::string(path) + std::string(suffix) + "." + std::to_string(n);
    log.push_back("set aside " + std::string(path));
    files[target] = std::move(it->second);
    files.erase(std::string(path));
    if (auto t = times.extract(std::string(path))) times[target] = t.mapped();
    return target;
  }
  engine::Result<void> create_dirs(std::string_view path) override {
    log.push_back("mkdir " + std::string(path));
    dirs.emplace_back(path);
    return {};
  }
  // Files directly in `folder` whose names match `pattern` ("*" and "?"), sorted by name.
  std::vector<std::string> list(std::string_view folder, std::string_view pattern) const override {
    std::vector<std::string> names;
    const std::string prefix = std::string(folder) + "/";
    for (const auto& [path, bytes] : files) {
      if (!path.starts_with(prefix)) continue;
      const std::string name = path.substr(prefix.size());
      if (name.find('/') == std::string::npos && matches(pattern, name)) names.push_back(name);
    }
    return names;
  }

 private:
  // Matches the whole name by recursion. A star first tries to stand for nothing, then swallows
  // one character and tries again: for "*c.png" and "7c.png" it takes the 7 and the rest matches
  // literally.
  static bool matches(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return name.empty();
    if (pattern[0] == '*')
      return matches(pattern.substr(1), name) ||
             (!name.empty() && matches(pattern, name.substr(1)));
    return !name.empty() && (pattern[0] == '?' || pattern[0] == name[0]) &&
           matches(pattern.substr(1), name.substr(1));
  }
};

// Built-in resources in memory; with `anySound`, every "Sounds/" path loads as a clip.
class MemoryResources : public engine::Resources {
 public:
  // A stored file wins over anySound. The three bytes are merely a non-empty answer, as an empty
  // one means not found.
  std::vector<uint8_t> load(std::string_view path) const override {
    if (auto it = files.find(std::string(path)); it != files.end()) return it->second;
    if (anySound && path.starts_with("Sounds/")) return {1, 2, 3};
    return {};
  }
  // Looks at stored files only, so a sound supplied by anySound loads but has no location.
  std::optional<std::filesystem::path> locate(std::string_view path) const override {
    if (files.count(std::string(path)) == 0) return std::nullopt;
    return std::filesystem::path(path);
  }
  std::map<std::string, std::vector<uint8_t>> files;
  bool anySound = false;
};

// Preferences in memory.
class MemoryPreferences : public engine::Preferences {
 public:
  // The default is returned only for an absent key; a stored 0 comes back as 0.
  int32_t get_int(std::string_view key, int32_t d) const override {
    auto it = values.find(std::string(key));
    return it == values.end() ? d : it->second;
  }
  engine::Result<void> set_int(std::string_view key, int32_t v) override {
    values[std::string(key)] = v;
    return {};
  }
  bool has_key(std::string_view key) const override { return values.count(std::string(key)) > 0; }
  engine::Result<void> delete_key(std::string_view key) override {
    values.erase(std::string(key));
    return {};
  }
  std::map<std::string, int32_t> values;
};

}  // namespace tessera::testing
