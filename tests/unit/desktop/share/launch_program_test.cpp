// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "backends/desktop/share/run_program.h"
#include "tests/unit/desktop/files/temp_dir.h"

namespace desktop {
namespace {

// Starts real programs through launch_program, follows them to their end, and looks tools up with
// find_program. wait_for turns the non-blocking poll into a bounded wait: it asks every 5 ms for
// up to 10 s and gives nullopt when no outcome came. So the optional tells whether the program
// ended, and the Result inside it whether it exited with a status or was ended by a signal.
std::optional<engine::Result<int>> wait_for(LaunchedProgram& p) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    if (auto outcome = p.poll()) return outcome;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return std::nullopt;
}

TEST(LaunchProgram, ReadsItsInputFromAFileAndIsPolledToItsEnd) {
  TempDir dir;
  write_text(dir / "in", "picture bytes");
  // The argument after the -c script becomes $0, so the output path reaches the shell as data and
  // needs no escaping.
  auto launched =
      launch_program({"sh", "-c", "cat > \"$0\"; exit 7", (dir / "out").string()}, {dir / "in"});
  ASSERT_TRUE(launched) << launched.error().message;
  auto outcome = wait_for(launched.value());
  ASSERT_TRUE(outcome && *outcome);
  EXPECT_EQ(outcome->value(), 7);
  EXPECT_EQ(launched->poll()->value(), 7) << "the outcome is kept";
  EXPECT_EQ(read_text(dir / "out"), "picture bytes");
}

TEST(LaunchProgram, FailuresToStartAndSignals) {
  TempDir dir;
  EXPECT_FALSE(launch_program({"tessera-no-such-program"}));
  EXPECT_FALSE(launch_program({}));
  EXPECT_FALSE(launch_program({"true"}, {dir / "missing"})) << "an input file that is not there";
  // The length 3 keeps the NUL; built from the bare literal, the string would stop at "a".
  EXPECT_FALSE(launch_program({"echo", std::string("a\0b", 3)})) << "a NUL in an argument";
  auto killed = launch_program({"sh", "-c", "kill -9 $$"});
  ASSERT_TRUE(killed);
  auto outcome = wait_for(killed.value());
  ASSERT_TRUE(outcome);
  ASSERT_FALSE(*outcome);
  EXPECT_EQ(outcome->error().message, "ended by signal 9");
}

TEST(FindProgram, LooksOnlyInAbsoluteFoldersForExecutableFiles) {
  TempDir dir;
  std::filesystem::create_directories(dir / "bin");
  write_text(dir / "bin" / "tool", "#!/bin/sh\n");
  write_text(dir / "bin" / "plain", "not executable");
  ::chmod((dir / "bin" / "tool").c_str(), 0755);
  std::filesystem::create_directories(dir / "bin" / "folder");
  // Four entries: a relative folder, a missing one, an empty one and the real one. The search must
  // pass over the first three to reach the tool.
  const std::string path = "relative:" + (dir / "none").string() + "::" + (dir / "bin").string();
  EXPECT_EQ(find_program("tool", path), dir / "bin" / "tool");
  EXPECT_FALSE(find_program("plain", path));
  EXPECT_FALSE(find_program("folder", path));
  EXPECT_FALSE(find_program("bin/tool", dir.path().string())) << "a name with a slash";
  EXPECT_FALSE(find_program("", path));
  EXPECT_FALSE(find_program("tool", "bin")) << "a relative folder is never searched";
}

}  // namespace
}  // namespace desktop
