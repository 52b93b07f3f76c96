// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/files/atomic_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "faulty_file_ops.h"
#include "temp_dir.h"

namespace desktop {
namespace {

// Exercises write_file_atomically and read_file on real folders, with FaultyFileOps cutting writes
// short or failing one chosen call. The tests that sweep over failures start each round in a fresh
// folder, move the failing call on by one and stop once a round meets no failure, so they need not
// know how many steps a write takes. Length and seed tell old contents from new; byte values wrap
// at 256, so with seed 1 index 37 holds 260 - 256 = 4.
std::vector<uint8_t> pattern(size_t n, uint8_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 7);
  return v;
}

// A file that cannot be read looks the same as an empty one here; tests where that matters compare
// read_file itself.
std::vector<uint8_t> contents(const std::filesystem::path& file) {
  return read_file(file).value_or(std::vector<uint8_t>{});
}

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  const auto file = dir / "data.bin";
  ASSERT_TRUE(write_file_atomically(file, pattern(5000, 1)).ok());
  // Much shorter than the 5000 bytes before it, so a tail left from the old contents would show.
  ASSERT_TRUE(write_file_atomically(file, pattern(10, 2)).ok());
  EXPECT_EQ(contents(file), pattern(10, 2));
  ASSERT_TRUE(write_file_atomically(file, {}).ok());
  EXPECT_EQ(read_file(file), std::vector<uint8_t>{});
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"data.bin"});
}

TEST(AtomicFile, ShortWritesAreContinuedUntilEveryByteIsWritten) {
  TempDir dir;
  FaultyFileOps ops;
  ops.max_write = 3;
  ASSERT_TRUE(write_file_atomically(dir / "f", pattern(1000, 3), ops).ok());
  EXPECT_EQ(contents(dir / "f"), pattern(1000, 3));
}

// A failure at any single step, of any kind, leaves either the old file whole (and an error)
// or, only when the failing step came after the rename, the new file; never a temporary file.
TEST(AtomicFile, AFailureAtAnyStepKeepsTheOldFileWhole) {
  const int errors[] = {EIO, ENOSPC, EROFS, EACCES};
  for (int error : errors) {
    for (int n = 1;; ++n) {
      TempDir dir;
      const auto file = dir / "data.bin";
      // Written with the real operations, so that call numbers in ops count only the second write.
      ASSERT_TRUE(write_file_atomically(file, pattern(1000, 4)).ok());

      FaultyFileOps ops;
      ops.fail_at = n;
      ops.error = error;
      // Splits 3000 bytes into six writes (five of 512, one of 440), so some failures strike a
      // partly written temporary file.
      ops.max_write = 512;
      engine::Result<void> r = write_file_atomically(file, pattern(3000, 5), ops);
      if (!ops.failed) {
        EXPECT_TRUE(r.ok());
        EXPECT_GT(n, 8) << "fewer steps than expected";
        break;
      }
      const std::string where = std::string(std::strerror(error)) + " at step " +
                                std::to_string(n) + " (" + ops.log[n - 1] + ")";
      EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"data.bin"}) << where;
      // Once the rename is done the new contents are in place, so a later failure still reports
      // success. A rename that itself fails counts as before it, and the old file must remain.
      if (ops.failed_after_rename()) {
        EXPECT_TRUE(r.ok()) << where;
        EXPECT_EQ(contents(file), pattern(3000, 5)) << where;
      } else {
        ASSERT_FALSE(r.ok()) << where;
        EXPECT_NE(r.error().message.find(std::strerror(error)), std::string::npos)
            << r.error().message;
        EXPECT_EQ(contents(file), pattern(1000, 4)) << where;
      }
    }
  }
}

// Whatever step fails, every descriptor the writer opened (the temporary file's, the folder's)
// is closed, and once only.
TEST(AtomicFile, EveryDescriptorItOpensIsClosedOnceWhateverFails) {
  for (int n = 0;; ++n) {
    TempDir dir;
    FaultyFileOps ops;
    ops.fail_at = n;  // 0: nothing fails
    const bool ok = write_file_atomically(dir / "data.bin", pattern(100, 7), ops).ok();
    const auto count = [&](const char* step) {
      return std::count(ops.log.begin(), ops.log.end(), step);
    };
    // A failed open is logged but yields no descriptor, so it is taken off the count. In round 0
    // ops.failed is false, which keeps the index from being computed as -1.
    const bool openFailed = ops.failed && ops.log[static_cast<size_t>(n) - 1] == "open";
    EXPECT_EQ(count("open") - (openFailed ? 1 : 0), count("close"))
        << "failing step " << n << (ok ? " (written)" : " (not written)");
    // Round 0 has no failure by design and must not end the loop.
    if (n > 0 && !ops.failed) break;
  }
}

TEST(AtomicFile, AFailedFirstWriteCreatesNothing) {
  TempDir dir;
  FaultyFileOps ops;
  ops.fail_at = 2;  // the first write of the temporary file
  ops.error = ENOSPC;
  EXPECT_FALSE(write_file_atomically(dir / "new.bin", pattern(10, 6), ops).ok());
  EXPECT_TRUE(entries(dir.path()).empty());
}

TEST(AtomicFile, ReadFileTreatsMissingAndFoldersAsAbsent) {
  TempDir dir;
  EXPECT_FALSE(read_file(dir / "missing").has_value());
  EXPECT_FALSE(read_file(dir.path()).has_value());
  write_text(dir / "empty", "");
  // An empty file gives a value holding no bytes, unlike the missing file above, which gives no
  // value.
  EXPECT_EQ(read_file(dir / "empty"), std::vector<uint8_t>{});
}

}  // namespace
}  // namespace desktop
