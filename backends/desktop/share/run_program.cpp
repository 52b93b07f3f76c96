// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/share/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

// Starts other programs without a shell, in two ways. run_program() blocks: it collects both
// output streams through pipes, waits for the exit and kills the process group at the deadline.
// launch_program() returns at once with a LaunchedProgram, whose poll() asks for the exit status
// without waiting. Both build their arguments and signal settings with the same helpers and pass
// on this process's environment. find_program() searches a given PATH and starts nothing.
extern char** environ;

namespace desktop {
namespace {

using Clock = std::chrono::steady_clock;

// Sole owner of a descriptor, with -1 for none. The move operations rule out copying, so no
// descriptor is closed twice.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& o) noexcept : fd_(o.release()) {}
  // release() empties the source before reset() closes the old descriptor, so even a move onto
  // itself keeps the descriptor open.
  Fd& operator=(Fd&& o) noexcept {
    reset(o.release());
    return *this;
  }
  ~Fd() { reset(); }
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes the old descriptor first, so it must not be given the one it already holds.
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

// Pairs init with destroy on each way out of a function. Copying is deleted because two copies
// would destroy the same actions.
struct FileActions {
  posix_spawn_file_actions_t actions;
  FileActions() { posix_spawn_file_actions_init(&actions); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
};

struct SpawnAttributes {
  posix_spawnattr_t attributes;
  SpawnAttributes() { posix_spawnattr_init(&attributes); }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
};

std::string error_text(int code) {
  return std::strerror(code);
}

// Both ends close on exec, so no other program we start inherits them.
bool make_pipe(Fd& read_end, Fd& write_end) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  read_end.reset(fds[0]);
  write_end.reset(fds[1]);
  return true;
}

// Kills the program's whole process group (a script's children too) and reaps it.
void kill_and_reap(pid_t pid) {
  ::kill(-pid, SIGKILL);
  ::kill(pid, SIGKILL);
  int status = 0;
  // Waits without a time limit, which SIGKILL keeps short since it cannot be caught. Without the
  // wait the dead program would stay as a zombie.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

int remaining_ms(Clock::time_point deadline) {
  // Rounds up so that 0 means the deadline has passed: 0.3 ms left gives 1, where truncation would
  // give 0 and end the run early.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// A process group of its own, and no signals blocked or ignored that the program would not
// expect.
void own_group_default_signals(SpawnAttributes& attrs) {
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  // An ignored signal stays ignored across exec, so a program started while we ignore SIGPIPE
  // would not end when its reader goes away.
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  // Group 0 means a new group numbered like the child's own pid, which is what lets
  // kill_and_reap() address it as -pid.
  posix_spawnattr_setpgroup(&attrs.attributes, 0);
  posix_spawnattr_setsigmask(&attrs.attributes, &none);
  posix_spawnattr_setsigdefault(&attrs.attributes, &defaults);
  // The three settings above take effect only when their flags are set here.
  posix_spawnattr_setflags(&attrs.attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

// The argument vector as exec wants it; points into `argv`, which must outlive it.
std::vector<char*> c_arguments(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  return args;
}

// A C string ends at its first NUL, so such an argument would reach the program cut short.
bool has_nul(const std::vector<std::string>& argv) {
  for (const auto& a : argv)
    if (a.find('\0') != std::string::npos) return true;
  return false;
}

}  // namespace

engine::Result<ProgramOutput> run_program(const std::vector<std::string>& argv,
                                          const RunLimits& limits) {
  if (argv.empty() || argv[0].empty()) return engine::fail("no program to run");
  const std::string& name = argv[0];

  Fd out_read, out_write, err_read, err_write;
  if (!make_pipe(out_read, out_write) || !make_pipe(err_read, err_write))
    return engine::fail("cannot run " + name + ": " + error_text(errno));

  FileActions files;
  posix_spawn_file_actions_addopen(&files.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&files.actions, out_write.get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&files.actions, err_write.get(), STDERR_FILENO);

  // Its own process group, so a timeout can end what it started as well.
  SpawnAttributes attrs;
  own_group_default_signals(attrs);
  std::vector<char*> args = c_arguments(argv);

  pid_t pid = 0;
  const int spawned =
      ::posix_spawnp(&pid, name.c_str(), &files.actions, &attrs.attributes, args.data(), environ);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (spawned != 0) return engine::fail("cannot run " + name + ": " + error_text(spawned));
  // Our copies of the write ends must go, or the pipes would keep a writer and the reads below
  // would never see the end of the output.
  out_write.reset();
  err_write.reset();

  // One deadline covers both reading the output and waiting for the exit.
  const auto deadline = Clock::now() + limits.timeout;
  ProgramOutput result;
  std::array<Fd*, 2> streams = {&out_read, &err_read};
  std::array<std::string*, 2> sinks = {&result.out, &result.err};
  std::array<char, 4096> buffer{};
  for (;;) {
    std::array<pollfd, 2> polled{};
    nfds_t n = 0;
    // Maps a poll slot back to its stream. Once stdout has closed, stderr sits in slot 0 and
    // which[0] is 1.
    std::array<int, 2> which{};
    for (int i = 0; i < 2; ++i)
      if (streams[i]->get() >= 0) {
        polled[n] = {streams[i]->get(), POLLIN, 0};
        which[n++] = i;
      }
    if (n == 0) break;
    const int wait = remaining_ms(deadline);
    // Checked on each round, so a program that keeps printing cannot stay past the deadline.
    if (wait == 0) {
      kill_and_reap(pid);
      return engine::fail(name + " did not finish in time");
    }
    const int ready = ::poll(polled.data(), n, wait);
    // An interrupted poll falls through: `ready` is negative, the loop below is skipped and the
    // next round computes the time left anew.
    if (ready < 0 && errno != EINTR) {
      kill_and_reap(pid);
      return engine::fail("cannot read from " + name + ": " + error_text(errno));
    }
    for (nfds_t k = 0; ready > 0 && k < n; ++k) {
      if (!polled[k].revents) continue;
      const int i = which[k];
      // One read for each reported stream, since a second could block on an empty pipe.
      const ssize_t got = ::read(streams[i]->get(), buffer.data(), buffer.size());
      if (got < 0 && errno == EINTR) continue;
      // End of output and a read error both close the stream, which drops it from the next round.
      if (got <= 0) {
        streams[i]->reset();
        continue;
      }
      std::string& sink = *sinks[i];
      // With a limit of 10000 and 8192 bytes kept, a read of 4096 adds only 1808. After that
      // `room` is 0 and further output is read but dropped.
      const std::size_t room = limits.max_output - std::min(limits.max_output, sink.size());
      sink.append(buffer.data(), std::min(room, static_cast<std::size_t>(got)));
    }
  }

  // Both streams are closed; the program may still be running (or have left a child holding
  // nothing of ours): wait for it until the deadline.
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return engine::fail("lost track of " + name);
    if (remaining_ms(deadline) == 0) {
      kill_and_reap(pid);
      return engine::fail(name + " did not finish in time");
    }
    // waitpid has no timeout of its own, so the exit is checked every 2 ms or so until the
    // deadline.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (WIFSIGNALED(status))
    return engine::fail(name + " was ended by signal " + std::to_string(WTERMSIG(status)));
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::optional<std::filesystem::path> find_program(std::string_view name, std::string_view path) {
  // A name with a slash would be a path rather than something to look up.
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  while (true) {
    const auto colon = path.find(':');
    const std::filesystem::path folder(std::string(path.substr(0, colon)));
    // Relative and empty entries are skipped: in "/usr/bin::bin" only "/usr/bin" is searched, so
    // the result does not depend on the working folder.
    if (folder.is_absolute()) {
      const auto candidate = folder / std::string(name);
      struct stat st {};
      // A folder can carry execute permission too, so the candidate must also be a regular file.
      // stat follows links, so a link to a program counts.
      if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
          ::access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    if (colon == std::string_view::npos) return std::nullopt;
    path.remove_prefix(colon + 1);
  }
}

// The source is left with pid -1, so its destructor does not wait for a program it no longer owns.
LaunchedProgram::LaunchedProgram(LaunchedProgram&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), outcome_(std::move(other.outcome_)) {}

LaunchedProgram& LaunchedProgram::operator=(LaunchedProgram&& other) noexcept {
  if (this != &other) {
    (void)poll();  // reaps the program it had, if it has ended, as the destructor does
    pid_ = std::exchange(other.pid_, -1);
    outcome_ = std::move(other.outcome_);
  }
  return *this;
}

LaunchedProgram::~LaunchedProgram() {
  (void)poll();  // reaps one that has ended; one still running is left alone
}

std::optional<engine::Result<int>> LaunchedProgram::poll() {
  // The kernel hands out an exit status only once, so it is kept and returned on later calls. An
  // object that was moved from, with no pid and no outcome, gives an empty result.
  if (outcome_ || pid_ < 0) return outcome_;
  int status = 0;
  pid_t done = 0;
  do {
    done = ::waitpid(pid_, &status, WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done == 0) return std::nullopt;
  if (done < 0) {
    outcome_ = engine::fail("lost track of the program: " + error_text(errno));
  } else if (WIFSIGNALED(status)) {
    outcome_ = engine::fail("ended by signal " + std::to_string(WTERMSIG(status)));
  } else {
    outcome_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Once reaped, the pid may be given to an unrelated process, so it must not be waited for again.
  pid_ = -1;
  return outcome_;
}

engine::Result<LaunchedProgram> launch_program(const std::vector<std::string>& argv,
                                               const LaunchOptions& options) {
  if (argv.empty() || argv[0].empty()) return engine::fail("no program to run");
  if (has_nul(argv)) return engine::fail("cannot run " + argv[0] + ": an argument holds a NUL");
  const std::string& name = argv[0];

  // Closes our copy of the file when the function returns; the program keeps its own on standard
  // input.
  Fd input;
  if (!options.stdin_file.empty()) {
    input.reset(::open(options.stdin_file.c_str(), O_RDONLY | O_CLOEXEC));
    if (input.get() < 0)
      return engine::fail("cannot read " + options.stdin_file.string() + ": " + error_text(errno));
    // Where our own standard streams are closed the file may land on 0 to 2, and a dup2 onto
    // itself would keep close-on-exec: move it out of their way.
    if (input.get() <= STDERR_FILENO) input.reset(::fcntl(input.get(), F_DUPFD_CLOEXEC, 3));
    if (input.get() < 0)
      return engine::fail("cannot read " + options.stdin_file.string() + ": " + error_text(errno));
  }
  FileActions files;
  if (input.get() >= 0)
    posix_spawn_file_actions_adddup2(&files.actions, input.get(), STDIN_FILENO);
  else
    posix_spawn_file_actions_addopen(&files.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // Standard output is discarded, while standard error is left as it is, so the tool's messages
  // appear with ours.
  posix_spawn_file_actions_addopen(&files.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

  SpawnAttributes attrs;
  own_group_default_signals(attrs);
  std::vector<char*> args = c_arguments(argv);
  pid_t pid = 0;
  const int spawned =
      ::posix_spawnp(&pid, name.c_str(), &files.actions, &attrs.attributes, args.data(), environ);
  if (spawned != 0) return engine::fail("cannot run " + name + ": " + error_text(spawned));
  // The handle now has the task of reaping the program, through poll() or its destructor.
  return LaunchedProgram(pid);
}

}  // namespace desktop
