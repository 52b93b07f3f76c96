// SPDX-License-Identifier: Apache-2.0
// The FFmpeg plug-in as the program loads it, and what a program without a usable one does.
#include "backends/desktop/media/media_plugin.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <exception>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/unit/desktop/files/temp_dir.h"
#include "tests/unit/test_names.h"

namespace desktop {
namespace {

// The tests reach the plug-in in two ways: through media_plugin(), the one shared result of
// loading it, and through load_media_plugin() with candidate lists of their own. Where loading
// succeeds, video and photos are read from sample files, and a video is written and played back.
// Where it fails, the failed result itself is handed to the player and the photo reader, which
// must pass its reason on to their callers.
const std::filesystem::path kFixtures = TESSERA_FIXTURES;

// The built plug-in, found the way the program finds it.
std::filesystem::path built_plugin() {
  // Only existence is checked here, in candidate order; nothing is loaded. With no file found the
  // path is empty, which the caller asserts against.
  for (const auto& file : media_plugin_candidates())
    if (std::filesystem::exists(file)) return file;
  return {};
}

TEST(MediaPlugin, TheBuiltPlugInPlaysVideoAndReadsPhotos) {
  const auto& plugin = media_plugin();
  ASSERT_TRUE(plugin.ok()) << plugin.error().message;
  // Addresses are compared, not contents: a second call must return the very same object.
  EXPECT_EQ(&media_plugin(), &plugin) << "loaded once";

  auto player = make_plugin_video_player();
  ASSERT_TRUE(player->open(kFixtures / "video/tiny.webm").ok());
  EXPECT_TRUE(player->is_open());
  EXPECT_EQ(player->frame()->width(), 32);
  player->play();
  EXPECT_TRUE(player->advance(0.15));

  const PluginPhotoReader reader;
  auto photo = reader.read(kFixtures / "photo/quadrants_o1.jpg");
  ASSERT_TRUE(photo.ok()) << photo.error().message;
  EXPECT_GT(photo.value()->width(), 0);
  EXPECT_FALSE(reader.read(kFixtures / "photo/not_a_photo.jpg").ok());

  // A whole video written through the plug-in plays back through it.
  TempDir dir;
  auto encoder = make_plugin_video_encoder();
  // The kind is asked for before open() because the name of the output file needs its extension.
  const auto kind = encoder->kind();
  ASSERT_TRUE(kind.ok()) << kind.error().message;
  const auto file = dir.path() / ("out." + kind.value().extension);
  ASSERT_TRUE(encoder->open(file, 64, 64, 30).ok());
  engine::Texture frame(64, 64, engine::PixelFormat::RGB24);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(encoder->add_frame(frame).ok());
  // The encoder object is still alive when the replay opens the file, so finish() itself must
  // leave a playable video, not the destructor.
  ASSERT_TRUE(encoder->finish().ok());
  auto replay = make_plugin_video_player();
  ASSERT_TRUE(replay->open(file).ok());
  EXPECT_EQ(replay->frame()->width(), 64);
}

TEST(MediaPlugin, TheFirstCandidateThatLoadsIsTaken) {
  const auto good = built_plugin();
  ASSERT_FALSE(good.empty());
  TempDir dir;
  // Nothing creates absent.so in the fresh folder, so the loader has to get past a failed
  // candidate to reach the good one.
  auto loaded = load_media_plugin({dir / "absent.so", good});
  ASSERT_TRUE(loaded.ok()) << loaded.error().message;
  EXPECT_EQ(loaded.value(), media_plugin().value()) << "the same library, loaded once";
}

// A library that is loadable but is not the plug-in: the C++ runtime this test runs on.
std::filesystem::path some_other_library() {
  Dl_info info{};
  // dladdr finds the loaded object that holds an address and returns 0 when there is none. The
  // path is then empty, and the test stops on that.
  if (dladdr(reinterpret_cast<void*>(&std::terminate), &info) == 0 || !info.dli_fname) return {};
  return info.dli_fname;
}

struct NoPlugin {
  std::string describe;
  // Written to the candidate; empty: no file, "library": another library, "partial": a plug-in
  // without its encoder entry.
  std::string contents;
  std::string says;  // part of the reason given
  friend void PrintTo(const NoPlugin& c, std::ostream* os) { *os << c.describe; }
};

class MediaPluginMissing : public ::testing::TestWithParam<NoPlugin> {};

TEST_P(MediaPluginMissing, VideoAndPhotosFailSayingWhyAndNothingCrashes) {
  const NoPlugin& c = GetParam();
  TempDir dir;
  std::filesystem::path candidate = dir / kMediaPluginFile;
  // "library" and "partial" are markers that swap the candidate for an existing file; they are not
  // written out. Other text becomes the candidate's contents, and empty text leaves the path
  // without a file.
  if (c.contents == "library") {
    candidate = some_other_library();
    ASSERT_FALSE(candidate.empty());
  } else if (c.contents == "partial") {
    candidate = TESSERA_PARTIAL_PLUGIN;
  } else if (!c.contents.empty()) {
    std::ofstream(candidate, std::ios::binary) << c.contents;
  }
  const auto loaded = load_media_plugin({candidate});
  ASSERT_FALSE(loaded.ok());
  EXPECT_NE(loaded.error().message.find(c.says), std::string::npos) << loaded.error().message;

  // A failed load still gives a player. Its open() must name both the video and the reason for the
  // failed load.
  auto player = make_video_player(loaded);
  const auto opened = player->open(kFixtures / "video/tiny.webm");
  ASSERT_FALSE(opened.ok());
  EXPECT_NE(opened.error().message.find("tiny.webm"), std::string::npos);
  EXPECT_NE(opened.error().message.find(c.says), std::string::npos) << opened.error().message;
  EXPECT_FALSE(player->is_open());
  player->play();
  EXPECT_FALSE(player->is_playing());
  EXPECT_FALSE(player->advance(1.0));
  // With nothing open, frame() still returns a texture, of width 0, so a caller can ask its size
  // without a null check.
  ASSERT_NE(player->frame(), nullptr);
  EXPECT_EQ(player->frame()->width(), 0);

  const PluginPhotoReader reader(loaded);
  const auto photo = reader.read(kFixtures / "photo/quadrants_o1.jpg");
  ASSERT_FALSE(photo.ok());
  EXPECT_NE(photo.error().message.find(c.says), std::string::npos) << photo.error().message;
}

INSTANTIATE_TEST_SUITE_P(
    MediaPlugin, MediaPluginMissing,
    ::testing::Values(NoPlugin{"absent", "", "absent"},
                      NoPlugin{"not a library", "not an ELF file", kMediaPluginFile},
                      NoPlugin{"another library", "library", "not the media plug-in"},
                      NoPlugin{"no encoder entry", "partial", "another version"}),
    [](const auto& info) { return test::case_name(info.index, info.param.describe); });

TEST(MediaPlugin, NoCandidatesIsAFailureThatSaysSo) {
  const auto loaded = load_media_plugin({});
  ASSERT_FALSE(loaded.ok());
  EXPECT_NE(loaded.error().message.find("nowhere"), std::string::npos);
}

}  // namespace
}  // namespace desktop
