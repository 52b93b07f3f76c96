// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/files/file_preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <random>

#include "faulty_file_ops.h"
#include "stderr_capture.h"
#include "temp_dir.h"
#include "tests/unit/test_names.h"

namespace desktop {
namespace {

TEST(FilePreferences, AbsentKeysReadTheirDefaultAndSetsPersistAtOnce) {
  TempDir dir;
  const auto file = dir / "config/tessera/preferences";
  {
    FilePreferences prefs(file);
    EXPECT_EQ(prefs.get_int("IsMusicOn", 1), 1);
    EXPECT_FALSE(prefs.has_key("IsMusicOn"));
    EXPECT_FALSE(std::filesystem::exists(file));  // nothing written until a set

    ASSERT_TRUE(prefs.set_int("IsMusicOn", 0).ok());
    ASSERT_TRUE(prefs.set_int("counter", -2147483647 - 1).ok());
    ASSERT_TRUE(prefs.set_int("musicIdentifier", 2147483647).ok());
    EXPECT_EQ(prefs.get_int("IsMusicOn", 1), 0);
    EXPECT_TRUE(prefs.has_key("IsMusicOn"));
    EXPECT_EQ(prefs.get_int("ismusicon", 7), 7);  // keys are case-sensitive
  }
  EXPECT_EQ(
      read_text(file),
      "tessera-preferences 1\nIsMusicOn=0\ncounter=-2147483648\nmusicIdentifier=2147483647\n");
  FilePreferences reopened(file);
  EXPECT_EQ(reopened.get_int("IsMusicOn", 1), 0);
  EXPECT_EQ(reopened.get_int("counter", 0), -2147483647 - 1);
  EXPECT_EQ(reopened.get_int("musicIdentifier", 0), 2147483647);
}

// Changes made while a batch lives are written once, when the outermost one ends.
TEST(FilePreferences, ABatchWritesItsChangesOnceAtItsEnd) {
  TempDir dir;
  const auto file = dir / "preferences";
  FaultyFileOps ops;
  FilePreferences prefs(file, ops);
  ASSERT_TRUE(prefs.set_int("kept", 1).ok());
  const auto renames = [&] { return std::count(ops.log.begin(), ops.log.end(), "rename"); };
  const auto before = renames();
  {
    const FilePreferences::Batch outer(prefs);
    {
      const FilePreferences::Batch inner(prefs);
      ASSERT_TRUE(prefs.set_int("width", 540).ok());
      ASSERT_TRUE(prefs.set_int("height", 960).ok());
    }
    ASSERT_TRUE(prefs.delete_key("kept").ok());
    EXPECT_EQ(prefs.get_int("width", 0), 540);  // read back at once
    EXPECT_EQ(read_text(file), "tessera-preferences 1\nkept=1\n") << "written before the end";
    EXPECT_EQ(renames(), before);
  }
  EXPECT_EQ(renames(), before + 1);
  EXPECT_EQ(read_text(file), "tessera-preferences 1\nheight=960\nwidth=540\n");
  {
    const FilePreferences::Batch nothing(prefs);  // no change: nothing written
  }
  EXPECT_EQ(renames(), before + 1);
}

TEST(FilePreferences, DeleteKeyRemovesItFromTheFile) {
  TempDir dir;
  FilePreferences prefs(dir / "p");
  ASSERT_TRUE(prefs.set_int("a", 1).ok());
  ASSERT_TRUE(prefs.set_int("b", 2).ok());
  ASSERT_TRUE(prefs.delete_key("a").ok());
  ASSERT_TRUE(prefs.delete_key("never-set").ok());
  EXPECT_EQ(FilePreferences(dir / "p").get_int("a", 9), 9);
  EXPECT_EQ(FilePreferences(dir / "p").get_int("b", 9), 2);
}

TEST(FilePreferences, KeysThatCannotBeStoredAreRefused) {
  TempDir dir;
  FilePreferences prefs(dir / "p");
  for (const char* key : {"", "a=b", "line\nbreak", "cr\r"})
    EXPECT_FALSE(prefs.set_int(key, 1).ok()) << key;
  EXPECT_FALSE(std::filesystem::exists(dir / "p"));
}

TEST(FilePreferences, UnparsableLinesAreSkippedAndTheRestIsKept) {
  TempDir dir;
  const auto file = dir / "p";
  write_text(file,
             "tessera-preferences 1\r\n"
             "good=5\r\n"
             "no equals sign\n"
             "empty=\n"
             "word=abc\n"
             "fraction=1.5\n"
             "spaced= 4\n"
             "trailing=4x\n"
             "toolarge=2147483648\n"
             "=3\n"
             "\n"
             "\x01\xff\xfe=\x80\n"
             "last=-7");  // no final newline
  FilePreferences prefs(file);
  EXPECT_EQ(prefs.get_int("good", 0), 5);
  EXPECT_EQ(prefs.get_int("last", 0), -7);
  for (const char* key : {"empty", "word", "fraction", "spaced", "trailing", "toolarge", ""})
    EXPECT_EQ(prefs.get_int(key, 42), 42) << key;
  EXPECT_FALSE(std::filesystem::exists(dir / "p.corrupt"));
}

TEST(FilePreferences, AnUnreadableFileIsMovedAsideAndReadingStartsFromDefaults) {
  const std::string cases[] = {
      "",
      "counter=3\n",                                     // no header
      "tessera-preferences 2\ncounter=3\n",              // a version this build cannot read
      std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),  // binary junk
  };
  for (const std::string& junk : cases) {
    TempDir dir;
    const auto file = dir / "preferences";
    write_text(file, junk);
    FilePreferences prefs(file);
    EXPECT_EQ(prefs.get_int("counter", 0), 0);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(read_text(dir / "preferences.corrupt"), junk);

    ASSERT_TRUE(prefs.set_int("counter", 4).ok());
    EXPECT_EQ(FilePreferences(file).get_int("counter", 0), 4);
    EXPECT_EQ(read_text(dir / "preferences.corrupt"), junk);
  }
}

TEST(FilePreferences, AFailedSaveKeepsTheOldFileAndTheValueForThisRun) {
  TempDir dir;
  const auto file = dir / "p";
  FaultyFileOps ops;
  FilePreferences prefs(file, ops);
  ASSERT_TRUE(prefs.set_int("counter", 1).ok());
  const std::string before = read_text(file);

  ops.fail_at = ops.calls + 2;  // the write of the next save
  ops.error = ENOSPC;
  EXPECT_FALSE(prefs.set_int("counter", 2).ok());
  EXPECT_EQ(prefs.get_int("counter", 0), 2);
  EXPECT_EQ(read_text(file), before);
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"p"});

  // The same value set again is written, not skipped as unchanged.
  ASSERT_TRUE(prefs.set_int("counter", 2).ok());
  EXPECT_EQ(FilePreferences(file).get_int("counter", 0), 2);
}

// Each start that meets a corrupt file keeps it under the first free number; copies set aside
// before, numbered or not, are never replaced.
TEST(FilePreferences, CorruptFilesAreNumberedSoThatNoneReplacesAnother) {
  TempDir dir;
  const auto file = dir / "preferences";
  write_text(dir / "preferences.corrupt.2", "kept from before");
  const std::pair<std::string, const char*> starts[] = {
      {"first junk", "preferences.corrupt"},
      {"second junk", "preferences.corrupt.3"},  // .2 is taken already
      {"", "preferences.corrupt.4"},
  };
  for (const auto& [junk, lands_in] : starts) {
    write_text(file, junk);
    FilePreferences prefs(file);
    EXPECT_FALSE(prefs.left_alone());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(read_text(dir / lands_in), junk) << lands_in;
    ASSERT_TRUE(prefs.set_int("counter", 1).ok());
  }
  EXPECT_EQ(read_text(dir / "preferences.corrupt"), "first junk");
  EXPECT_EQ(read_text(dir / "preferences.corrupt.2"), "kept from before");
  EXPECT_EQ(read_text(dir / "preferences.corrupt.3"), "second junk");
  EXPECT_EQ(entries(dir.path()),
            (std::vector<std::string>{"preferences", "preferences.corrupt", "preferences.corrupt.2",
                                      "preferences.corrupt.3", "preferences.corrupt.4"}));
}

TEST(FilePreferences, AFolderInPlaceOfTheFileIsSetAsideWithWhatItHolds) {
  TempDir dir;
  const auto file = dir / "preferences";
  std::filesystem::create_directory(file);
  write_text(file / "inside", "x");
  FilePreferences prefs(file);
  ASSERT_TRUE(prefs.set_int("counter", 2).ok());
  EXPECT_EQ(read_text(dir / "preferences.corrupt/inside"), "x");
  EXPECT_EQ(FilePreferences(file).get_int("counter", 0), 2);
}

// A file that cannot be read, or a corrupt one that cannot be moved aside, is left as it is
// for the whole run: defaults, every save refused with the reason, and one message only.
struct LeftAloneCase {
  const char* name;
  std::string content;
  const char* step;  // the call that fails on the preferences file
  int error;
};

void PrintTo(const LeftAloneCase& c, std::ostream* os) {
  *os << c.name;
}

class FilePreferencesLeftAlone : public ::testing::TestWithParam<LeftAloneCase> {};

TEST_P(FilePreferencesLeftAlone, DefaultsForThisRunAndTheFileNeverWritten) {
  const LeftAloneCase& c = GetParam();
  TempDir dir;
  const auto file = dir / "preferences";
  write_text(file, c.content);
  FaultyFileOps ops;
  ops.fail_step = c.step;
  ops.error = c.error;
  ops.fail_on = [&](std::string_view path) { return path == file.string(); };

  StderrCapture err;
  FilePreferences prefs(file, ops);
  EXPECT_TRUE(ops.failed);
  EXPECT_EQ(prefs.get_int("counter", 7), 7);
  ASSERT_TRUE(prefs.left_alone());
  EXPECT_NE(prefs.left_alone()->find(std::strerror(c.error)), std::string::npos)
      << *prefs.left_alone();
  for (int i = 0; i < 3; ++i) {
    const auto saved = prefs.set_int("counter", i);
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.error().message.find(file.string()), std::string::npos);
    EXPECT_EQ(prefs.get_int("counter", 7), i) << "the value holds for this run";
  }
  EXPECT_FALSE(prefs.delete_key("counter").ok());
  EXPECT_EQ(err.lines_with("preferences"), 1) << err.text();
  EXPECT_EQ(read_text(file), c.content);
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"preferences"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilePreferencesLeftAlone,
    ::testing::Values(
        LeftAloneCase{"no permission to read", "tessera-preferences 1\ncounter=3\n", "open",
                      EACCES},
        LeftAloneCase{"not permitted", "tessera-preferences 1\ncounter=3\n", "open", EPERM},
        LeftAloneCase{"input output error", "tessera-preferences 1\ncounter=3\n", "open", EIO},
        LeftAloneCase{"corrupt in a read only folder", "junk", "rename", EROFS},
        LeftAloneCase{"corrupt in a folder without write permission", "junk", "rename", EACCES}),
    [](const auto& info) { return test::case_name(info.index, info.param.name); });

// Lines the reader skips go back into the file as they were, however many saves follow.
TEST(FilePreferences, SkippedLinesAreWrittenBackAsTheyWere) {
  TempDir dir;
  const auto file = dir / "preferences";
  const std::string skipped[] = {
      "note=hello", "big=3000000000",         "crlf=oops\r", "", "no equals sign",
      "=5",         std::string("nul=\0x", 6)};
  std::string text = "tessera-preferences 1\ncounter=3\n";
  for (const std::string& line : skipped) text += line + '\n';
  write_text(file, text);

  for (int round = 0; round < 3; ++round) {
    FilePreferences prefs(file);
    EXPECT_EQ(prefs.get_int("counter", 0), 3 + round);
    EXPECT_EQ(prefs.get_int("note", -1), -1);
    EXPECT_EQ(prefs.get_int("big", -1), -1);
    ASSERT_TRUE(prefs.set_int("counter", 4 + round).ok());
    ASSERT_TRUE(prefs.set_int("IsMusicOn", 0).ok());
    std::string expected =
        "tessera-preferences 1\nIsMusicOn=0\ncounter=" + std::to_string(4 + round) + "\n";
    for (const std::string& line : skipped) expected += line + '\n';
    EXPECT_EQ(read_text(file), expected) << "round " << round;
  }
}

// A child process sets two keys in a loop, "mirror" always right after "counter", and is killed
// at random moments. After every kill the file must parse, and hold a state that some complete
// save produced: mirror equal to counter or one behind, never going backwards between runs.
TEST(FilePreferences, AWriterKilledMidWriteLeavesAFileThatParses) {
  TempDir dir;
  const auto file = dir / "preferences";
  std::mt19937 rng(12345);
  int last_counter = -1;

  for (int run = 0; run < 12; ++run) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FilePreferences prefs(file);
      const int start = prefs.get_int("counter", 0);
      // A previous child may have died between the two sets. The child is killed mid-save on
      // purpose, so what a save answers does not matter here; the parent checks the file.
      (void)prefs.set_int("mirror", start);
      for (int i = start + 1; i < 1000000; ++i) {
        (void)prefs.set_int("counter", i);
        (void)prefs.set_int("mirror", i);
      }
      ::_exit(0);
    }
    // Wait until this child has saved at least once, then let it run a random while.
    bool advanced = false;
    for (int poll = 0; poll < 20000 && !advanced; ++poll) {
      advanced = FilePreferences(file).get_int("counter", -1) > last_counter;
      if (!advanced) ::usleep(500);
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(advanced) << "the writer never saved";

    ASSERT_EQ(read_text(file).rfind("tessera-preferences 1\n", 0), 0u) << "run " << run;
    FilePreferences prefs(file);
    const int counter = prefs.get_int("counter", -1), mirror = prefs.get_int("mirror", -1);
    EXPECT_GT(counter, last_counter) << "run " << run;
    EXPECT_TRUE(mirror == counter || mirror == counter - 1) << counter << " " << mirror;
    last_counter = counter;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "preferences.corrupt"));
}

}  // namespace
}  // namespace desktop
