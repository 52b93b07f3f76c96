// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/files/data_lock.h"

#include <gtest/gtest.h>

#include "tests/unit/desktop/files/temp_dir.h"

namespace desktop {
namespace {

using State = DataFolderLock::State;

TEST(DataFolderLock, OneRunHoldsAFolderUntilItEndsAndALeftLockFileStopsNobody) {
  TempDir dir;
  const auto data = dir / "data";
  {
    // Held by a named object because the lock lasts as long as it does; the end of this block
    // releases it.
    const DataFolderLock first = DataFolderLock::take(data);
    EXPECT_EQ(first.state(), State::Held) << first.problem();
    EXPECT_TRUE(std::filesystem::is_directory(data)) << "made when missing";
    // Another open of the file is another holder to flock, as another process would be.
    EXPECT_EQ(DataFolderLock::take(data).state(), State::Taken);
    // A different spelling of the same folder must meet the same lock.
    EXPECT_EQ(DataFolderLock::take(dir / "data/../data").state(), State::Taken);
    EXPECT_EQ(DataFolderLock::take(dir / "other").state(), State::Held) << "per folder";
  }
  // The file outlives the lock, so its presence alone does not mean that a run is active; the next
  // take() succeeds with it there.
  EXPECT_TRUE(std::filesystem::exists(data / DataFolderLock::kFileName)) << "left behind";
  const DataFolderLock again = DataFolderLock::take(data);
  EXPECT_EQ(again.state(), State::Held);
  EXPECT_EQ(read_text(data / DataFolderLock::kFileName), "") << "nothing in it changes";
}

TEST(DataFolderLock, AFolderThatCannotHoldALockDoesNotStopTheRun) {
  TempDir dir;
  write_text(dir / "file", "a file where the data folder should be");
  const DataFolderLock lock = DataFolderLock::take(dir / "file");
  // Unavailable is kept apart from Taken, so a caller can tell a folder that cannot be locked from
  // one that another run holds.
  EXPECT_EQ(lock.state(), State::Unavailable);
  EXPECT_NE(lock.problem().find((dir / "file").string()), std::string::npos) << lock.problem();
  // A link planted as the lock file is not followed.
  std::filesystem::create_directories(dir / "data");
  // The link's target does not exist, so an open that followed the link and created files would
  // make "elsewhere", which the last check would notice.
  std::filesystem::create_symlink(dir / "elsewhere", dir / "data" / DataFolderLock::kFileName);
  EXPECT_EQ(DataFolderLock::take(dir / "data").state(), State::Unavailable);
  EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere"));
}

}  // namespace
}  // namespace desktop
