// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/share/run_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/unit/desktop/files/temp_dir.h"

namespace desktop {
namespace {

using namespace std::chrono_literals;

// Runs real programs through run_program and checks the captured output, the exit status and the
// errors. RunCase is one row of the table behind the parameterised test: with error set, the run
// must fail with that text in its message; with it null, status, out and err must match exactly.
// The tests after the table cover what needs files or timing: the output limit, the timeout that
// also ends child processes, and a program that closes its output early.
struct RunCase {
  const char* what;
  std::vector<std::string> argv;
  // Expected outcome: an error containing `error`, or the exit status and both outputs.
  const char* error;
  int status;
  std::string out;
  std::string err;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
  // raw bytes of the struct.
  friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.what; }
};

class RunProgram : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunProgram, GivesTheOutputOrWhyNot) {
  const RunCase& c = GetParam();
  auto r = run_program(c.argv);
  // A non-zero exit is not an error here: the row that exits with 3 takes the success path below
  // and has its status compared.
  if (c.error) {
    ASSERT_FALSE(r) << "status " << r->status << ", out " << r->out;
    EXPECT_NE(r.error().message.find(c.error), std::string::npos) << r.error().message;
    return;
  }
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_EQ(r->status, c.status);
  EXPECT_EQ(r->out, c.out);
  EXPECT_EQ(r->err, c.err);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, RunProgram,
    ::testing::Values(
        RunCase{"absolute", {"/bin/echo", "hello", "world"}, nullptr, 0, "hello world\n", ""},
        // Each argument reaches the program whole and untouched: nothing is expanded.
        RunCase{"on_path_arguments_verbatim",
                {"echo", "a  b", "$(touch x); *", "'q'"},
                nullptr,
                0,
                "a  b $(touch x); * 'q'\n",
                ""},
        RunCase{"status_and_both_streams",
                {"/bin/sh", "-c", "printf out; printf err >&2; exit 3"},
                nullptr,
                3,
                "out",
                "err"},
        RunCase{"stdin_is_empty", {"/bin/cat"}, nullptr, 0, "", ""},
        RunCase{"missing",
                {"tessera-no-such-program"},
                "cannot run tessera-no-such-program",
                0,
                "",
                ""},
        RunCase{
            "missing_absolute", {"/nonexistent/prog"}, "cannot run /nonexistent/prog", 0, "", ""},
        RunCase{
            "killed_by_a_signal", {"/bin/sh", "-c", "kill -9 $$"}, "ended by signal 9", 0, "", ""},
        RunCase{"nothing_to_run", {}, "no program to run", 0, "", ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(RunProgram, ANonExecutableFileIsAnError) {
  TempDir dir;
  write_text(dir / "script", "#!/bin/sh\necho hi\n");
  ::chmod((dir / "script").c_str(), 0644);
  auto r = run_program({(dir / "script").string()});
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().message.find("cannot run"), std::string::npos) << r.error().message;
}

TEST(RunProgram, OutputPastTheLimitIsDropped) {
  auto r =
      run_program({"/bin/sh", "-c", "head -c 200000 /dev/zero; echo tail >&2"}, {2000ms, 1000});
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_EQ(r->status, 0);
  // 200000 bytes are more than a Linux pipe holds by default. Were reading to stop at 1000 with
  // the pipe left open, head would block and "tail" would never be written.
  EXPECT_EQ(r->out.size(), 1000u);
  EXPECT_EQ(r->err, "tail\n");
}

// /proc/PID is gone, or the process is a zombie waiting for a parent that may never reap it.
bool ended(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  if (!stat) return true;
  std::string line;
  std::getline(stat, line);
  // The command name stands in parentheses and may itself hold spaces or a ")", so the last one is
  // sought. In "42 (sleep) Z 1" it is at index 9 and the state letter at 11.
  const auto close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

TEST(RunProgram, ATimeoutKillsTheProgramAndWhatItStarted) {
  TempDir dir;
  const std::string pid_file = (dir / "pid").string();
  // The shell writes the id of its background sleep and then waits on it, so the time limit
  // strikes while both are alive. The file must be written within those 300 ms.
  auto r =
      run_program({"/bin/sh", "-c", "/bin/sleep 30 & echo $! > " + pid_file + "; wait"}, {300ms});
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().message.find("did not finish in time"), std::string::npos);

  std::string pid;
  std::ifstream(pid_file) >> pid;
  ASSERT_FALSE(pid.empty());
  // The killed process may take a moment to disappear, so it gets up to 100 looks 10 ms apart,
  // about a second, far less than its own 30 s.
  for (int i = 0; i < 100 && !ended(pid); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(ended(pid)) << "the background sleep " << pid << " outlived the timeout";

  auto slept = run_program({"/bin/sleep", "5"}, {200ms});
  ASSERT_FALSE(slept);
  EXPECT_NE(slept.error().message.find("did not finish in time"), std::string::npos);
}

TEST(RunProgram, AProgramThatClosesItsOutputIsStillWaitedFor) {
  // Output closed at once, exit a moment later with status 4: the status is the real one.
  auto r = run_program({"/bin/sh", "-c", "exec >&- 2>&-; /bin/sleep 0.2; exit 4"});
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_EQ(r->status, 4);
}

}  // namespace
}  // namespace desktop
