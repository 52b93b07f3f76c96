// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/files/asset_resources.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace desktop {
namespace {

// Checks how AssetResources settles on one root folder from its candidates and turns asset names
// without an extension into files beneath it. The tests build real trees in a temporary folder and
// then ask root(), locate() or load(), the last mostly through a helper that copies the bytes into
// a string. An empty string from that helper says only that load() gave no bytes, so the test of
// refused paths asks locate() as well.
std::string load_text(const AssetResources& r, std::string_view path) {
  const std::vector<uint8_t> b = r.load(path);
  return {b.begin(), b.end()};
}

TEST(AssetResources, TheFirstExistingCandidateRootIsUsed) {
  TempDir dir;
  std::filesystem::create_directories(dir / "source/assets");
  write_text(dir / "source/assets/icon.png", "source icon");
  AssetResources r({dir / "installed/assets", dir / "source/assets"});
  ASSERT_TRUE(r.root().has_value());
  EXPECT_EQ(*r.root(), dir / "source/assets");
  EXPECT_EQ(load_text(r, "icon"), "source icon");

  // The installed folder appears only now, so the same candidate list gives the other answer: an
  // earlier candidate wins as soon as it exists. A new object is built for this check.
  std::filesystem::create_directories(dir / "installed/assets");
  write_text(dir / "installed/assets/icon.png", "installed icon");
  EXPECT_EQ(load_text(AssetResources({dir / "installed/assets", dir / "source/assets"}), "icon"),
            "installed icon");
}

TEST(AssetResources, PathsWithoutExtensionFindTheKnownKinds) {
  TempDir dir;
  std::filesystem::create_directories(dir / "List/3/Grey");
  std::filesystem::create_directories(dir / "Music");
  std::filesystem::create_directories(dir / "fonts");
  std::filesystem::create_directories(dir / "Video");
  write_text(dir / "List/3/Grey/7.png", "png");
  write_text(dir / "Music/0.ogg", "ogg");
  write_text(dir / "fonts/DejaVuSans.ttf", "ttf");
  write_text(dir / "Video/tutorial.webm", "webm");
  write_text(dir / "both.json", "json");
  write_text(dir / "both.png", "png wins");
  write_text(dir / "other.txt", "txt");
  AssetResources r({dir.path()});

  EXPECT_EQ(load_text(r, "List/3/Grey/7"), "png");
  EXPECT_EQ(load_text(r, "Music/0"), "ogg");
  EXPECT_EQ(load_text(r, "fonts/DejaVuSans"), "ttf");
  EXPECT_EQ(load_text(r, "Video/tutorial"), "webm");
  EXPECT_EQ(load_text(r, "both"), "png wins");  // the order of kResourceExtensions
  EXPECT_EQ(load_text(r, "fonts/DejaVuSans.ttf"), "ttf");
  EXPECT_EQ(r.locate("Music/0"), dir / "Music/0.ogg");
  EXPECT_EQ(load_text(r, "other"), "");  // not a resource kind
}

TEST(AssetResources, MissingOrEscapingPathsFindNothing) {
  TempDir dir;
  std::filesystem::create_directories(dir / "assets/List");
  // Lies one level above the root and has a known extension, so a lookup that followed ".." would
  // find it.
  write_text(dir / "secret.png", "outside");
  AssetResources r({dir / "assets"});
  const std::string outside = (dir / "secret").string();
  // The empty path and "List" name folders, not files; "List/../../secret" goes down one level and
  // up two. The absolute path matters because joining one to a root with std::filesystem's
  // operator/ discards the root.
  for (const std::string& path :
       {std::string(), std::string("List"), std::string("nope"), std::string("../secret"),
        std::string("List/../../secret"), outside}) {
    EXPECT_FALSE(r.locate(path).has_value()) << path;
    EXPECT_TRUE(r.load(path).empty()) << path;
  }
  AssetResources none({dir / "missing1", dir / "missing2"});
  EXPECT_FALSE(none.root().has_value());
  EXPECT_FALSE(none.locate("secret").has_value());
}

}  // namespace
}  // namespace desktop
