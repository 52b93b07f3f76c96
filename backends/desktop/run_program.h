#pragma once

#include <chrono>
#include <cstddef>
#include <string>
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

}  // namespace desktop
