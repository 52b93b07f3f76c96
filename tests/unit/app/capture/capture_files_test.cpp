// SPDX-License-Identifier: Apache-2.0
// The number of a new camera picture and the writing of its two files.
#include "app/capture/capture_files.h"

#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <string>
#include <vector>

#include "app/catalogue/storage_layout.h"
#include "engine/gfx/png_codec.h"
#include "tests/unit/app/doubles/memory_services.h"
#include "tests/unit/test_names.h"

namespace tessera {
namespace {

using testing::MemoryStorage;

// An empty next means that no number is left to give.
struct NumberCase {
  const char* name;
  int32_t counter;
  std::vector<std::string> files;
  std::optional<int32_t> next;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
  // struct's raw bytes.
  friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }
};

class FileNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FileNumbers, NeverMeetAFileThatExists) {
  const NumberCase& c = GetParam();
  MemoryStorage storage;
  // The content is irrelevant; a file counts through its folder and name.
  for (const std::string& f : c.files) storage.files[f] = {1};
  EXPECT_EQ(nextCameraFileNumber(storage, c.counter), c.next);
}

// The expected number is the larger of the counter, raised to at least 0, and the highest file
// number plus one: counter 9 with file 3 gives 9, counter 2 with file 5 gives 6. At the top of the
// range, file 2147483646 would lead to 2147483647, which is refused, since the counter stored
// after a picture is its number plus one and would overflow.
INSTANTIATE_TEST_SUITE_P(
    Counter, FileNumbers,
    ::testing::Values(
        NumberCase{"fresh", 0, {}, 0}, NumberCase{"counter seven", 7, {}, 7},
        NumberCase{"counter ahead of the files", 9, {"Camera/Greyscale/3.png"}, 9},
        // A preferences file lost: the counter reads 0 with pictures up to 12 on disk.
        NumberCase{"counter behind the files",
                   0,
                   {"Camera/Greyscale/4.png", "Camera/Color/4.png", "Camera/Greyscale/12.png",
                    "Camera/Color/12.png"},
                   13},
        // A colour picture left behind by a crash still holds its number.
        NumberCase{"colour file alone", 2, {"Camera/Color/5.png"}, 6},
        NumberCase{"other names ignored",
                   1,
                   {"Camera/Greyscale/x.png", "Camera/Greyscale/30c.png", "Camera/List/40.png",
                    "Camera/Greyscale/-3.png", "Camera/Greyscale/7.jpg"},
                   1},
        NumberCase{"a negative counter", -5, {}, 0},
        NumberCase{"numbers used up", std::numeric_limits<int32_t>::max(), {}, std::nullopt},
        NumberCase{"last file at the limit", 0, {"Camera/Greyscale/2147483646.png"}, std::nullopt}),
    [](const auto& info) { return ::test::case_name(info.index, info.param.name); });

// A storage whose writes fail below one folder, as a full or read-only disk fails one file.
class FailingBelow final : public MemoryStorage {
 public:
  explicit FailingBelow(std::string folder) : folder_(std::move(folder)) {}
  // The path is matched by prefix and the failure returned before the base class stores anything.
  // Other operations are inherited, so folders can still be created.
  engine::Result<void> write_all(std::string_view path, std::span<const uint8_t> bytes) override {
    if (path.starts_with(folder_)) return engine::fail("no space left on device");
    return MemoryStorage::write_all(path, bytes);
  }

 private:
  std::string folder_;
};

engine::Texture picture(engine::PixelFormat format) {
  engine::Texture t(3, 3, format);
  // The marked pixel lies off the diagonal, so swapped coordinates would be noticed. Its channels
  // are whole bytes, 0.2 * 255 = 51, 102 and 153, so an 8-bit PNG can hold them without loss.
  t.set_pixel(1, 2, {0.2f, 0.4f, 0.6f, 1});
  return t;
}

TEST(CameraPicture, IsWrittenColourFirstIntoFoldersItCreates) {
  MemoryStorage storage;
  // Asserted, because the lookups with at further down would throw if the files were absent.
  ASSERT_TRUE(writeCameraPicture(storage, 7, picture(engine::PixelFormat::RGBA32),
                                 picture(engine::PixelFormat::RGB24)));
  // The whole log is compared, which fixes the order: each folder is created before its file, and
  // the colour file is complete before the greyscale one is begun.
  EXPECT_EQ(storage.log,
            (std::vector<std::string>{"mkdir Camera/Color", "write Camera/Color/7.png",
                                      "mkdir Camera/Greyscale", "write Camera/Greyscale/7.png"}));
  engine::Texture colour, grey;
  ASSERT_TRUE(engine::decode_png(storage.files.at(files::cameraColor(7)), colour));
  ASSERT_TRUE(engine::decode_png(storage.files.at(files::cameraGreyscale(7)), grey));
  EXPECT_EQ(colour.format(), engine::PixelFormat::RGBA32);
  EXPECT_EQ(grey.format(), engine::PixelFormat::RGB24);
  EXPECT_EQ(colour.get_pixel(1, 2), picture(engine::PixelFormat::RGBA32).get_pixel(1, 2));
}

TEST(CameraPicture, AFailedGreyscaleWriteTakesTheColourFileBack) {
  // Colour goes first and succeeds, so this failure comes with one file already stored; the writer
  // has to remove it and still return the storage's original error.
  FailingBelow storage("Camera/Greyscale");
  const auto r = writeCameraPicture(storage, 3, picture(engine::PixelFormat::RGBA32),
                                    picture(engine::PixelFormat::RGB24));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "no space left on device");
  EXPECT_TRUE(storage.files.empty()) << "no half picture is left";
}

TEST(CameraPicture, AFailedColourWriteWritesNothingElse) {
  FailingBelow storage("Camera/Color");
  ASSERT_FALSE(writeCameraPicture(storage, 3, picture(engine::PixelFormat::RGBA32),
                                  picture(engine::PixelFormat::RGB24)));
  EXPECT_TRUE(storage.files.empty());
  // Looks for the greyscale file itself and not for an empty log, because creating a folder may
  // leave an entry.
  for (const std::string& entry : storage.log)
    EXPECT_EQ(entry.find("Greyscale/3.png"), std::string::npos) << entry;
}

TEST(CameraPicture, AnEmptyTextureIsAnErrorNotAFile) {
  MemoryStorage storage;
  // A default-constructed texture has no pixels to encode, so the error must come before anything
  // reaches the storage.
  EXPECT_FALSE(saveTextureToFile(storage, engine::Texture(), "Camera/Color", "1"));
  EXPECT_TRUE(storage.files.empty());
}

}  // namespace
}  // namespace tessera
