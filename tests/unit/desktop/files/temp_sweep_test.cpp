// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/files/temp_sweep.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <ostream>
#include <set>

#include "backends/desktop/files/atomic_file.h"
#include "faulty_file_ops.h"
#include "temp_dir.h"
#include "tests/unit/test_names.h"

extern char** environ;

namespace desktop {
namespace {

struct NameCase {
  const char* name;
  std::optional<pid_t> pid;
};

void PrintTo(const NameCase& c, std::ostream* os) {
  *os << '"' << c.name << '"';
}

class AtomicTempPid : public ::testing::TestWithParam<NameCase> {};

TEST_P(AtomicTempPid, ReadsThePidOfTheWritersNamesOnly) {
  EXPECT_EQ(atomic_temp_pid(GetParam().name), GetParam().pid);
}

INSTANTIATE_TEST_SUITE_P(
    Names, AtomicTempPid,
    ::testing::Values(
        NameCase{".7c.png.tmp.1234.0.0", 1234},  //
        NameCase{".preferences.tmp.99.5", 99},
        NameCase{".a.tmp.b.tmp.12.3", 12},  // the last mark counts
        NameCase{".x.tmp.7.1.2.3", 7},      //
        NameCase{"7c.png.tmp.12.3", std::nullopt},
        NameCase{".tmp.12.3", std::nullopt},  // no name before the mark
        NameCase{".7c.png.tmp.12", std::nullopt}, NameCase{".7c.png.tmp.12.", std::nullopt},
        NameCase{".7c.png.tmp.12..3", std::nullopt}, NameCase{".7c.png.tmp.12.x", std::nullopt},
        NameCase{".7c.png.tmp.-1.3", std::nullopt}, NameCase{".7c.png.tmp.+1.3", std::nullopt},
        NameCase{".7c.png.tmp.0.3", std::nullopt},
        NameCase{".7c.png.tmp.99999999999999999999.1", std::nullopt},
        NameCase{".new.12.3.tmp", std::nullopt}, NameCase{"7c.png", std::nullopt}),
    [](const auto& info) { return test::case_name(info.index, info.param.name); });

// Real calls, except that the rename and the clean-up after it fail: what a save killed
// between the two leaves behind.
class KillBeforeRename final : public FileOps {
 public:
  int open(const char* path, int flags, mode_t mode) override {
    return real().open(path, flags, mode);
  }
  ssize_t write(int fd, const void* data, size_t size) override {
    return real().write(fd, data, size);
  }
  int fsync(int fd) override { return real().fsync(fd); }
  int close(int fd) override { return real().close(fd); }
  int rename(const char*, const char*) override { return fail(); }
  int rename_noreplace(const char*, const char*) override { return fail(); }
  int unlink(const char*) override { return fail(); }

 private:
  static FileOps& real() { return posix_file_ops(); }
  static int fail() {
    errno = EIO;
    return -1;
  }
};

TEST(AtomicTempPid, ReadsTheNameOfTheFileASaveLeaves) {
  TempDir dir;
  KillBeforeRename ops;
  EXPECT_FALSE(write_file_atomically(dir / "7c.png", std::vector<uint8_t>{1, 2}, ops).ok());
  const std::vector<std::string> left = entries(dir.path());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(atomic_temp_pid(left[0]), ::getpid()) << left[0];
}

// A data folder as a killed run leaves it. `running` answers for the process ids 100 (live)
// and 200 (gone): only the files of 200 in the folders of the layout go.
TEST(TempSweep, RemovesTheTemporaryFilesOfGoneWritersInTheDataFolder) {
  TempDir dir;
  const auto& data = dir.path();
  const char* kept[] = {
      "List/3/7c.png",
      "List/3/.7c.png.tmp.100.0.0",  // its writer runs
      "Camera/List/.1.png.tmp.100.4",
      "List/3/deep/.x.png.tmp.200.0.0",  // below the folders of the layout
      "Camera/Color/.new.200.1.tmp",     // not the atomic writer's
      "Camera/Color/2.png",
      "screenshot.png",
  };
  const char* gone[] = {
      ".screenshot.png.tmp.200.0.0",   ".preferences.tmp.200.3.1",
      "List/3/.7c.png.tmp.200.1.0",    "List/3/.7.png.tmp.200.2.0",
      "Camera/List/.1c.png.tmp.200.0", "Camera/Greyscale/.2.png.tmp.200.9.7",
  };
  for (const char* name : kept) {
    std::filesystem::create_directories((data / name).parent_path());
    write_text(data / name, name);
  }
  for (const char* name : gone) {
    std::filesystem::create_directories((data / name).parent_path());
    write_text(data / name, name);
  }
  // Named like a temporary file but not a plain file: a folder, and a link to a file outside.
  std::filesystem::create_directory(data / "List/.3.png.tmp.200.0.0");
  TempDir outside;
  write_text(outside / "mine", "not the app's");
  std::filesystem::create_symlink(outside / "mine", data / ".link.png.tmp.200.0.0");
  // A link to a folder is not followed.
  write_text(outside / ".a.png.tmp.200.0.0", "outside");
  std::filesystem::create_directory_symlink(outside.path(), data / "List/9");

  const auto running = [](pid_t pid) { return pid == 100; };
  const std::vector<std::filesystem::path> removed = remove_stray_temp_files(data, running);
  std::set<std::string> removed_names;
  for (const auto& p : removed) removed_names.insert(p.lexically_relative(data).string());
  EXPECT_EQ(removed_names, std::set<std::string>(std::begin(gone), std::end(gone)));
  for (const char* name : gone) EXPECT_FALSE(std::filesystem::exists(data / name)) << name;
  for (const char* name : kept) EXPECT_EQ(read_text(data / name), name) << name;
  EXPECT_TRUE(std::filesystem::is_directory(data / "List/.3.png.tmp.200.0.0"));
  EXPECT_TRUE(std::filesystem::is_symlink(data / ".link.png.tmp.200.0.0"));
  EXPECT_EQ(read_text(outside / "mine"), "not the app's");
  EXPECT_EQ(read_text(outside / ".a.png.tmp.200.0.0"), "outside");

  EXPECT_TRUE(remove_stray_temp_files(data, running).empty()) << "nothing left to remove";
  EXPECT_TRUE(remove_stray_temp_files(dir / "missing", running).empty());
}

// A preferences file may sit in any folder: only its own temporary files are touched there.
TEST(TempSweep, BesideOneFileRemovesOnlyThatFilesTemporaryFiles) {
  TempDir dir;
  const char* kept[] = {".other.tmp.200.1.0", ".preferences.tmp.100.1.0",
                        ".preferences.tmp.5.tmp.200.0", "preferences"};
  for (const char* name : kept) write_text(dir / name, name);
  write_text(dir / ".preferences.tmp.200.1.0", "stray");
  const auto removed =
      remove_stray_temp_files_of(dir / "preferences", [](pid_t pid) { return pid == 100; });
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].filename(), ".preferences.tmp.200.1.0");
  EXPECT_EQ(entries(dir.path()),
            (std::vector<std::string>{".other.tmp.200.1.0", ".preferences.tmp.100.1.0",
                                      ".preferences.tmp.5.tmp.200.0", "preferences"}));
}

// Real processes: this one and a copy of it run this program; a process of another program
// and one that has ended do not.
TEST(TempSweep, KnowsWhichProcessesRunThisProgram) {
  const pid_t copy = ::fork();
  ASSERT_GE(copy, 0);
  if (copy == 0) {
    for (;;) ::pause();
  }
  pid_t other = 0;
  char sleep_name[] = "sleep", seconds[] = "30";
  char* argv[] = {sleep_name, seconds, nullptr};
  ASSERT_EQ(::posix_spawnp(&other, "sleep", nullptr, nullptr, argv, environ), 0);
  const pid_t ended = ::fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  // Until the spawned program has replaced the forked copy, it still runs this program.
  bool other_running = true;
  for (int i = 0; i < 2000 && other_running; ++i) {
    other_running = is_running_tessera(other);
    if (other_running) ::usleep(1000);
  }

  const struct {
    const char* what;
    pid_t pid;
    bool running;
  } cases[] = {{"this process", ::getpid(), true}, {"a copy of it", copy, true},
               {"another program", other, false},  {"an ended process", ended, false},
               {"no process id", 0, false},        {"a negative id", -5, false}};
  for (const auto& c : cases) EXPECT_EQ(is_running_tessera(c.pid), c.running) << c.what;

  for (pid_t child : {copy, other}) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
}

}  // namespace
}  // namespace desktop
