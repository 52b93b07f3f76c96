// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/files/file_storage.h"

#include <gtest/gtest.h>

#include "faulty_file_ops.h"
#include "temp_dir.h"

namespace desktop {
namespace {

// Runs FileStorage against real temporary folders: whole-file writes, reads, removal, folder
// creation, listing and failed system calls. Text literals are turned into byte vectors for
// write_all and compared with what read_all returns, while the folder is also inspected directly
// for leftovers. The last test passes in file operations that fail at a chosen call, to show that
// a failed write changes nothing visible.
std::vector<uint8_t> bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

TEST(FileStorage, WritesCreateFoldersAndReplaceFilesWhole) {
  TempDir dir;
  FileStorage storage(dir / "data");  // not there yet
  EXPECT_FALSE(storage.exists(""));
  ASSERT_TRUE(storage.write_all("List/3/7c.png", bytes("first, and longer")).ok());
  ASSERT_TRUE(storage.write_all("List/3/7c.png", bytes("second")).ok());
  // The second text is shorter (6 bytes against 17), so writing over the old bytes without cutting
  // the file would leave a tail.
  EXPECT_EQ(storage.read_all("List/3/7c.png"), bytes("second"));
  EXPECT_TRUE(storage.exists("List/3"));
  EXPECT_TRUE(storage.exists("List/3/7c.png"));
  // entries() also lists hidden names, so a temporary file left by either write would show up.
  EXPECT_EQ(entries(dir / "data/List/3"), std::vector<std::string>{"7c.png"});
  // Absolute paths are used as they are.
  EXPECT_EQ(storage.read_all((dir / "data/List/3/7c.png").string()), bytes("second"));
}

TEST(FileStorage, MissingThingsAreAbsentNotErrors) {
  TempDir dir;
  FileStorage storage(dir.path());
  EXPECT_FALSE(storage.exists("nope.png"));
  EXPECT_TRUE(storage.read_all("nope.png").empty());
  EXPECT_TRUE(storage.read_all("").empty());  // the folder itself
  EXPECT_TRUE(storage.remove("nope.png").ok());
  EXPECT_TRUE(storage.remove("no/such/folder/file").ok());
  EXPECT_TRUE(storage.list("Camera/Greyscale", "*.png").empty());
}

TEST(FileStorage, RemoveDeletesAFile) {
  TempDir dir;
  FileStorage storage(dir.path());
  ASSERT_TRUE(storage.write_all("a.png", bytes("x")).ok());
  ASSERT_TRUE(storage.remove("a.png").ok());
  EXPECT_FALSE(storage.exists("a.png"));
}

TEST(FileStorage, CreateDirsMakesParentsAndAcceptsExistingFolders) {
  TempDir dir;
  FileStorage storage(dir.path());
  ASSERT_TRUE(storage.create_dirs("Camera/List").ok());
  ASSERT_TRUE(storage.create_dirs("Camera/List").ok());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Camera/List"));
  write_text(dir / "file", "x");
  // A plain file stands where a parent folder is needed, so neither call can succeed.
  EXPECT_FALSE(storage.create_dirs("file/sub").ok());
  EXPECT_FALSE(storage.write_all("file/sub/x.png", bytes("y")).ok());
}

TEST(FileStorage, ListGivesSortedNamesOfMatchingRegularFilesOnly) {
  TempDir dir;
  FileStorage storage(dir.path());
  for (const char* name : {"2.png", "0.png", "10.png", "notes.txt", "3.png.bak", ".9.png"})
    write_text(dir / name, "x");
  std::filesystem::create_directory(dir / "5.png");  // a folder, not a file
  // Names sort as text, so "10.png" comes before "2.png". The star does not match a leading dot,
  // and the whole name must match, which rules out "3.png.bak".
  EXPECT_EQ(storage.list("", "*.png"), (std::vector<std::string>{"0.png", "10.png", "2.png"}));
  // The question mark stands for exactly one character, so "10.png" drops out.
  EXPECT_EQ(storage.list(dir.path().string(), "?.png"),
            (std::vector<std::string>{"0.png", "2.png"}));
  EXPECT_EQ(storage.list("", "*.txt"), std::vector<std::string>{"notes.txt"});
}

TEST(FileStorage, FaultsKeepTheOldFileAndLaterWritesStillWork) {
  struct Case {
    const char* what;
    int fail_at, error;
    const char* step;
  };
  // 12 bytes in writes of 4: open the temporary file (1), write (2, 3, 4), fsync (5), close (6),
  // rename (7).
  const Case cases[] = {
      {"read-only folder", 1, EROFS, "open"},    {"permission denied", 1, EACCES, "open"},
      {"failed write", 2, EIO, "write"},         {"full disk", 4, ENOSPC, "write"},
      {"full disk at sync", 5, ENOSPC, "fsync"}, {"failed close", 6, EIO, "close"},
      {"failed rename", 7, EROFS, "rename"}};
  for (const Case& c : cases) {
    TempDir dir;
    FaultyFileOps ops;
    // Splits the 12 bytes of "new contents" into three writes, so the fault at call 4 comes with 8
    // bytes already written.
    ops.max_write = 4;
    FileStorage storage(dir.path(), ops);
    ASSERT_TRUE(storage.write_all("p.png", bytes("old contents")).ok());

    // The set-up write went through the same ops, so the count starts again and fail_at refers to
    // the next write alone.
    ops.calls = 0;
    ops.log.clear();
    ops.fail_at = c.fail_at;
    ops.error = c.error;
    EXPECT_FALSE(storage.write_all("p.png", bytes("new contents")).ok()) << c.what;
    // Guards the index below: a write that ended early would leave the log too short.
    ASSERT_GE(int(ops.log.size()), c.fail_at);
    // fail_at counts from 1 and the log from 0: for 4 this reads log[3], the third write. It
    // proves that the fault hit the step the case describes.
    EXPECT_EQ(ops.log[c.fail_at - 1], c.step) << c.what;
    EXPECT_EQ(storage.read_all("p.png"), bytes("old contents")) << c.what;
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"p.png"}) << c.what;

    // The test resets nothing here, so the same storage object has to carry on from the state the
    // failure left.
    ASSERT_TRUE(storage.write_all("p.png", bytes("newer")).ok()) << c.what;
    EXPECT_EQ(storage.read_all("p.png"), bytes("newer")) << c.what;
  }
}

}  // namespace
}  // namespace desktop
