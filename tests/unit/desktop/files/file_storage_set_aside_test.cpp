// SPDX-License-Identifier: Apache-2.0
// Moving an unreadable file out of the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "backends/desktop/files/file_storage.h"
#include "temp_dir.h"

namespace desktop {
namespace {

// Checks that set_aside renames an entry within its own folder, takes the first free name and
// leaves files that already hold a name untouched. Each case gives the names taken beforehand and
// the name expected; the parameterised test builds that folder on disk, makes the call and reads
// the files back. Two plain tests cover a folder standing where the file should be and a path that
// does not exist.
struct SetAsideCase {
  const char* name;
  std::vector<std::string> taken;  // names already in the folder beside "7c.png"
  const char* expected;            // the name the file moves to
  friend void PrintTo(const SetAsideCase& c, std::ostream* os) { *os << c.name; }
};

class FileStorageSetAside : public ::testing::TestWithParam<SetAsideCase> {};

TEST_P(FileStorageSetAside, MovesToTheFirstFreeNameAndReplacesNothing) {
  const SetAsideCase& c = GetParam();
  TempDir dir;
  std::filesystem::create_directories(dir / "List/3");
  write_text(dir / "List/3/7c.png", "damaged");
  for (const std::string& name : c.taken) {
    // A trailing slash in a case marks a folder instead of a file, and lets "inside" be appended
    // directly below.
    if (name.ends_with("/")) {
      // A folder (with something in it) holds the name as well.
      std::filesystem::create_directories(dir / ("List/3/" + name));
      write_text(dir / ("List/3/" + name + "inside"), "x");
    } else {
      // The text holds the file's own name, so the last loop notices a copy that was overwritten
      // or swapped with another.
      write_text(dir / ("List/3/" + name), "earlier copy " + name);
    }
  }
  FileStorage storage(dir.path());

  auto moved = storage.set_aside("List/3/7c.png", ".unreadable");
  ASSERT_TRUE(moved.ok()) << moved.error().message;
  // The result is relative to the storage folder, as the argument was.
  EXPECT_EQ(*moved, std::string("List/3/") + c.expected);
  EXPECT_FALSE(storage.exists("List/3/7c.png"));
  EXPECT_EQ(read_text(dir / ("List/3/" + std::string(c.expected))), "damaged");
  for (const std::string& name : c.taken) {
    if (name.ends_with("/")) continue;
    EXPECT_EQ(read_text(dir / ("List/3/" + name)), "earlier copy " + name) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileStorageSetAside,
    ::testing::Values(
        SetAsideCase{"first", {}, "7c.png.unreadable"},
        SetAsideCase{"second", {"7c.png.unreadable"}, "7c.png.unreadable.2"},
        SetAsideCase{"fourth",
                     {"7c.png.unreadable", "7c.png.unreadable.2", "7c.png.unreadable.3"},
                     "7c.png.unreadable.4"},
        // A gap is filled: every earlier copy still keeps its own name.
        SetAsideCase{"gap", {"7c.png.unreadable", "7c.png.unreadable.3"}, "7c.png.unreadable.2"},
        SetAsideCase{"folder in the way", {"7c.png.unreadable/"}, "7c.png.unreadable.2"}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest takes only letters, digits and underscores here, so "folder in the way" becomes
      // "folder_in_the_way".
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(FileStorageSetAside, AFolderInPlaceOfTheFileMovesWithItsContents) {
  TempDir dir;
  std::filesystem::create_directories(dir / "List/0/0c.png/sub");
  write_text(dir / "List/0/0c.png/sub/a", "kept");
  FileStorage storage(dir.path());
  auto moved = storage.set_aside("List/0/0c.png", ".unreadable");
  ASSERT_TRUE(moved.ok()) << moved.error().message;
  EXPECT_EQ(read_text(dir / "List/0/0c.png.unreadable/sub/a"), "kept");
  EXPECT_FALSE(storage.exists("List/0/0c.png"));
}

TEST(FileStorageSetAside, SomethingMissingIsAnErrorThatNamesIt) {
  TempDir dir;
  FileStorage storage(dir.path());
  auto moved = storage.set_aside("List/0/0c.png", ".unreadable");
  ASSERT_FALSE(moved.ok());
  EXPECT_NE(moved.error().message.find("0c.png"), std::string::npos) << moved.error().message;
  // A failed call must not leave an empty List/0 behind.
  EXPECT_TRUE(entries(dir.path()).empty()) << "nothing made";
}

}  // namespace
}  // namespace desktop
