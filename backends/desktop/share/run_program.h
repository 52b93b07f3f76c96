// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <sys/types.h>
#include <chrono>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace desktop {

// What a program that ran to its end printed, and its exit status.
struct ProgramOutput {
  int status = 0;
  std::string out;
  std::string err;
};

struct RunLimits {
  // After this the program (and whatever it started) is killed and the run fails.
  std::chrono::milliseconds timeout{2000};
  // Output past this many bytes per stream is read and dropped, so a chatty program never
  // blocks on a full pipe nor fills our memory.
  std::size_t max_output = 1 << 20;
};

// Runs `argv[0]`, looked up on PATH, with the rest of `argv` as its arguments: by argument
// vector, never through a shell, stdin from /dev/null, in its own process group. Fails when the
// program cannot be started (missing, not executable), is ended by a signal or outlives the
// timeout; a non-zero exit status is not a failure but is returned for the caller to judge.
engine::Result<ProgramOutput> run_program(const std::vector<std::string>& argv,
                                          const RunLimits& limits = {});

// The executable file `name` is on the search path `path` (a PATH value: folders separated by
// ':'), or nullopt. Empty and relative folders are skipped, so the current folder is never
// searched; a name with a '/' in it is never looked up.
std::optional<std::filesystem::path> find_program(std::string_view name, std::string_view path);

struct LaunchOptions {
  // The program's standard input; /dev/null when empty.
  std::filesystem::path stdin_file;
};

// A program started by launch_program and left to run: a mail composer or a file manager that
// stays open as long as the user likes, a clipboard tool that leaves a helper behind to serve
// the clipboard. Never waited for: poll() asks whether it has ended.
class LaunchedProgram {
 public:
  explicit LaunchedProgram(pid_t pid) : pid_(pid) {}
  LaunchedProgram(LaunchedProgram&& other) noexcept;
  LaunchedProgram& operator=(LaunchedProgram&& other) noexcept;
  LaunchedProgram(const LaunchedProgram&) = delete;
  LaunchedProgram& operator=(const LaunchedProgram&) = delete;
  // A program that is still running is left to run (and is reaped when this process ends).
  ~LaunchedProgram();

  // Nullopt while it runs; once it has ended, its exit status, or an error when a signal ended
  // it. The outcome is kept: later calls give it again.
  std::optional<engine::Result<int>> poll();

 private:
  pid_t pid_ = -1;
  std::optional<engine::Result<int>> outcome_;
};

// Starts `argv[0]` (a path, or a name looked up on PATH) with the rest of `argv`, by argument
// vector, never through a shell, in its own process group, standard output to /dev/null and
// standard error shared with this process (so its complaints reach our log). Fails when the
// standard input file cannot be read or the program cannot be started.
engine::Result<LaunchedProgram> launch_program(const std::vector<std::string>& argv,
                                               const LaunchOptions& options = {});

}  // namespace desktop
