// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/unit/desktop/files/temp_dir.h"

// A folder of stand-in programs for the tools the desktop services run. Each writes its
// arguments (NUL-separated) to NAME.args and what it read on standard input to NAME.stdin in
// `log`, then exits with the status it was made with.
class FakeTools {
 public:
  FakeTools() { std::filesystem::create_directories(bin()); }

  const std::filesystem::path& root() const { return dir_.path(); }
  std::filesystem::path bin() const { return dir_.path() / "bin"; }
  std::string path() const { return bin().string(); }

  // A tool that records its call and exits with `status` (after `seconds`, when given).
  void add(const std::string& name, int status = 0, double seconds = 0, bool readsStdin = false) {
    const auto log = (dir_.path() / name).string();
    std::string script = "#!/bin/sh\n";
    script += "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + log + ".args'\n";
    if (readsStdin) script += "cat > '" + log + ".stdin'\n";
    if (seconds > 0) script += "sleep " + std::to_string(seconds) + "\n";
    script += "exit " + std::to_string(status) + "\n";
    write(name, script);
  }
  // A tool that prints `out` and exits 0.
  void addPrinting(const std::string& name, const std::string& out) {
    write(name, "#!/bin/sh\nprintf '%s' '" + out + "'\n");
  }

  bool ran(const std::string& name) const {
    return std::filesystem::exists(dir_.path() / (name + ".args"));
  }
  std::vector<std::string> args(const std::string& name) const {
    const std::string all = read_text(dir_.path() / (name + ".args"));
    std::vector<std::string> out;
    std::string current;
    for (char c : all) {
      if (c == '\0') {
        out.push_back(current);
        current.clear();
      } else {
        current += c;
      }
    }
    return out;
  }
  std::string input(const std::string& name) const {
    return read_text(dir_.path() / (name + ".stdin"));
  }

 private:
  void write(const std::string& name, const std::string& script) {
    const auto file = bin() / name;
    write_text(file, script);
    ::chmod(file.c_str(), 0755);
  }
  TempDir dir_;
};

// Calls `step` every 10 ms until `done` holds or 10 s have passed; returns `done()`.
inline bool wait_until(const std::function<bool()>& done, const std::function<void()>& step) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < end) {
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}
