// SPDX-License-Identifier: Apache-2.0
#include "app/board/board_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "engine/gfx/png_codec.h"
#include "tests/unit/app/doubles/memory_services.h"

namespace tessera {
namespace {

using engine::Color;
using engine::Texture;

// Checks that textures are written as PNG files and that saved progress is read back with a
// verdict on its condition. Both directions go through an in-memory storage whose log shows the
// calls that changed it and whose file map can be filled directly. Reading is run once for each
// prepared file against the same green picture, and must tell a missing file from one that exists
// but cannot be used.
TEST(BoardFiles, WritesPngIntoItsFolder) {
  testing::MemoryStorage storage;
  Texture t(3, 2);
  t.set_pixel(2, 1, {1, 0, 0, 1});
  ASSERT_TRUE(writeTexturePng(storage, t, "List/3", "7c").ok());
  // The folder must exist before the write, so the order of the log counts; the extension is added
  // to the bare name.
  EXPECT_EQ(storage.log, (std::vector<std::string>{"mkdir List/3", "write List/3/7c.png"}));
  Texture back;
  ASSERT_TRUE(engine::decode_png(storage.files["List/3/7c.png"], back).ok());
  EXPECT_EQ(back.width(), 3);
  // A corner pixel is used so that a picture flipped in either direction would fail.
  EXPECT_EQ(back.get_pixel(2, 1), (Color{1, 0, 0, 1}));
}

// Each file the set-up may find where a picture's progress belongs, against a 4 x 4 picture.
struct ProgressFile {
  const char* name;
  std::optional<std::vector<uint8_t>> bytes;  // nothing: no file
  SavedProgress::State state;
  // GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
  friend void PrintTo(const ProgressFile& c, std::ostream* os) { *os << c.name; }
};

Texture greenPicture() {
  Texture t(4, 4);
  t.fill({0, 1, 0, 1});
  return t;
}

std::vector<uint8_t> pngOf(const Texture& t) {
  return *engine::encode_png(t);
}

class BoardFilesProgress : public ::testing::TestWithParam<ProgressFile> {};

TEST_P(BoardFilesProgress, IsAbsentValidOrUnreadable) {
  const ProgressFile& c = GetParam();
  testing::MemoryStorage storage;
  // Filling the map directly leaves the log empty, so the last check sees only what the reading
  // did.
  if (c.bytes) storage.files["List/0/0c.png"] = *c.bytes;
  const SavedProgress saved = readProgress(storage, "List/0/0c.png", greenPicture());
  EXPECT_EQ(saved.state, c.state);
  // A problem text must be present exactly when the state is Unreadable; an absent file is not a
  // problem.
  EXPECT_EQ(saved.problem.empty(), c.state != SavedProgress::State::Unreadable) << saved.problem;
  if (c.state == SavedProgress::State::Valid) {
    EXPECT_EQ(saved.layer.width(), 4);
    EXPECT_EQ(saved.layer.get_pixel(3, 3), (Color{0, 1, 0, 1}));
  }
  EXPECT_TRUE(storage.log.empty()) << "reading never writes";
}

// The last three unreadable cases are complete PNGs, turned down for their width, their lack of
// alpha and their colour. An empty file counts as unreadable, not as absent.
INSTANTIATE_TEST_SUITE_P(
    Files, BoardFilesProgress,
    ::testing::Values(
        ProgressFile{"Missing", std::nullopt, SavedProgress::State::Absent},
        ProgressFile{"Painted", pngOf(greenPicture()), SavedProgress::State::Valid},
        ProgressFile{"Empty", std::vector<uint8_t>{}, SavedProgress::State::Unreadable},
        ProgressFile{"NotAPng", std::vector<uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3},
                     SavedProgress::State::Unreadable},
        ProgressFile{"Truncated",
                     [] {
                       auto b = pngOf(greenPicture());
                       // Half the bytes keep the start of a real PNG but lose its end, so looking
                       // at the signature alone would not be enough.
                       b.resize(b.size() / 2);
                       return b;
                     }(),
                     SavedProgress::State::Unreadable},
        ProgressFile{"WrongSize", pngOf(Texture(2, 4)), SavedProgress::State::Unreadable},
        ProgressFile{"WithoutAlpha",
                     [] {
                       Texture rgb(4, 4, engine::PixelFormat::RGB24);
                       rgb.fill({0, 1, 0, 1});
                       return pngOf(rgb);
                     }(),
                     SavedProgress::State::Unreadable},
        ProgressFile{"OtherColours",
                     [] {
                       // Size and format fit here, but every cell holds a colour the green picture
                       // does not have there.
                       Texture red(4, 4);
                       red.fill({1, 0, 0, 1});
                       return pngOf(red);
                     }(),
                     SavedProgress::State::Unreadable}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessera
