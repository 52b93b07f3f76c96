// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/share/pictures_gallery.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>
#include <algorithm>

#include "backends/desktop/files/xdg_paths.h"
#include "backends/desktop/share/new_file.h"
#include "engine/gfx/png_codec.h"
#include "tests/unit/desktop/share/fake_tools.h"

namespace desktop {
namespace {

// Saves pictures and videos through PicturesGallery into temporary folders and reads the results
// back from disk. It covers the numbering of taken names, the refusal of names that would leave
// their folder, the sweep of leftover temporary files and the choice of the default pictures
// folder. picture builds an image whose red channel is the shade and whose green and blue follow x
// and y, so swapped files or misplaced pixels show up; decoded reads such a file back for
// comparison.
engine::Texture picture(int w, int h, float shade) {
  engine::Texture t(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t.set_pixel(x, y, {shade, float(x) / float(w), float(y) / float(h), 1});
  return t;
}

// A failed decode is recorded with EXPECT, since ASSERT cannot be used in a function that returns
// a value. The texture is returned all the same, and the caller's size checks then stop the test.
engine::Texture decoded(const std::filesystem::path& file) {
  const std::string bytes = read_text(file);
  engine::Texture t;
  EXPECT_TRUE(
      engine::decode_png({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, t).ok())
      << file;
  return t;
}

TEST(PicturesGallery, SavesIntoTheAlbumFolderAndNeverOverwrites) {
  TempDir pictures;
  PicturesGallery gallery(pictures.path());
  const std::string name = "Tessera_2021-03-04_15-20-05.png";
  const auto album = pictures / "Tessera";
  // Three saves in the same second, and a fourth after someone else took " (4)".
  for (int i = 0; i < 3; ++i) {
    auto saved = gallery.save_image(picture(40, 42, 0.1f * float(i)), "Tessera", name);
    ASSERT_TRUE(saved) << saved.error().message;
    EXPECT_EQ(saved.value(), engine::PermissionState::Granted);
  }
  // With the plain name, (2) and (3) taken by the loop, this file blocks the next free number, so
  // the fourth save has to land on (5).
  write_text(album / "Tessera_2021-03-04_15-20-05 (4).png", "someone else's");
  ASSERT_TRUE(gallery.save_image(picture(40, 42, 0.9f), "Tessera", name));
  EXPECT_EQ(gallery.last_saved(), album / "Tessera_2021-03-04_15-20-05 (5).png");
  // The numbered names come first because a space sorts before a dot.
  EXPECT_EQ(entries(album),
            (std::vector<std::string>{
                "Tessera_2021-03-04_15-20-05 (2).png", "Tessera_2021-03-04_15-20-05 (3).png",
                "Tessera_2021-03-04_15-20-05 (4).png", "Tessera_2021-03-04_15-20-05 (5).png",
                "Tessera_2021-03-04_15-20-05.png"}))
      << "no temporary file is left behind";
  EXPECT_EQ(read_text(album / "Tessera_2021-03-04_15-20-05 (4).png"), "someone else's");
  // Each file holds its own picture, every pixel.
  const float shades[] = {0, 0.1f, 0.2f};
  // Same order as the saves: the loop used shades 0, 0.1 and 0.2, and the first save got the name
  // without a number.
  const char* files[] = {"Tessera_2021-03-04_15-20-05.png", "Tessera_2021-03-04_15-20-05 (2).png",
                         "Tessera_2021-03-04_15-20-05 (3).png"};
  for (int i = 0; i < 3; ++i) {
    const engine::Texture want = picture(40, 42, shades[i]), got = decoded(album / files[i]);
    ASSERT_EQ(got.width(), 40);
    ASSERT_EQ(got.height(), 42);
    for (int y = 0; y < 42; ++y)
      for (int x = 0; x < 40; ++x) ASSERT_EQ(got.get_pixel(x, y), want.get_pixel(x, y)) << files[i];
  }
}

TEST(PicturesGallery, AStartRemovesOnlyTheTemporaryFilesOfSavesWhoseRunIsGone) {
  TempDir pictures;
  PicturesGallery gallery(pictures.path());
  const auto album = pictures / "Tessera";
  std::filesystem::create_directories(album);
  // Carries this process's own id, so it stands for a save still being written and must survive
  // the sweep.
  const std::string mine = ".new." + std::to_string(::getpid()) + ".0.tmp";
  // Only the first name may go, which relies on no process having the id 4194303 while the test
  // runs. The others belong to a live process, lack a numeric id or the second number, or do not
  // end in .tmp.
  for (const std::string& name : {std::string(".new.4194303.7.tmp"), mine,
                                  std::string(".new.x.0.tmp"), std::string(".new.4194303.tmp"),
                                  std::string("picture.png"), std::string(".new.1.2.tmp.png")})
    write_text(album / name, "x");
  gallery.remove_leftovers("Tessera");
  std::vector<std::string> left{".new.1.2.tmp.png", mine, ".new.4194303.tmp", ".new.x.0.tmp",
                                "picture.png"};
  // The place of the name with our process id depends on its digits, so the expected list is
  // sorted at run time.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(entries(album), left)
      << "a save under way in this run, and names not of our making, stay";
  gallery.remove_leftovers("../elsewhere");  // refused, not swept
  EXPECT_EQ(new_file_temp_pid(".new.12.3.tmp"), 12);
  // Zero is not accepted as a process id, though the name otherwise has the right form.
  EXPECT_EQ(new_file_temp_pid(".new.0.3.tmp"), std::nullopt);
}

TEST(PicturesGallery, RefusesNamesThatLeaveTheirFolder) {
  TempDir pictures;
  PicturesGallery gallery(pictures.path());
  const engine::Texture p = picture(2, 2, 0);
  for (auto [album, file] :
       {std::pair{"..", "a.png"}, std::pair{"Tessera", "../a.png"}, std::pair{"a/b", "a.png"},
        std::pair{"Tessera", ""}, std::pair{"Tessera", "a\n.png"}})
    EXPECT_FALSE(gallery.save_image(p, album, file)) << album << " " << file;
  // Holds also for the pairs with a valid album and a bad file name: the refusal must come before
  // the album folder is made.
  EXPECT_TRUE(entries(pictures.path()).empty());
  EXPECT_FALSE(gallery.save_image(engine::Texture(), "Tessera", "a.png")) << "an empty picture";
}

TEST(PicturesGallery, AFolderThatCannotBeMadeIsAnError) {
  TempDir pictures;
  // A plain file in the album's place makes creating the folder fail for every user, root
  // included, which removing write permission would not.
  write_text(pictures / "Tessera", "a file where the album should be");
  PicturesGallery gallery(pictures.path());
  auto saved = gallery.save_image(picture(2, 2, 0), "Tessera", "a.png");
  ASSERT_FALSE(saved);
  EXPECT_NE(saved.error().message.find("Tessera"), std::string::npos) << saved.error().message;
}

TEST(PicturesGallery, VideosAreCopiedInUnderFreeNamesAndBadOnesRefused) {
  TempDir pictures, data;
  PicturesGallery gallery(pictures.path());
  const auto video = data / "timelapse.mp4";
  constexpr char kBytes[] = "\0\0\0 ftypisom video bytes";  // with NULs, as a video has
  // The explicit length keeps the leading NULs, and the minus one drops the literal's terminator.
  write_text(video, std::string(kBytes, sizeof kBytes - 1));
  const std::string name = "Tessera_2021-03-04_15-20-05.mp4";
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(gallery.save_video(video, "Tessera", name));
  const auto album = pictures / "Tessera";
  EXPECT_EQ(gallery.last_saved(), album / "Tessera_2021-03-04_15-20-05 (2).mp4");
  EXPECT_EQ(entries(album), (std::vector<std::string>{"Tessera_2021-03-04_15-20-05 (2).mp4",
                                                      "Tessera_2021-03-04_15-20-05.mp4"}));
  EXPECT_EQ(read_text(album / name), read_text(video)) << "every byte";
  EXPECT_TRUE(std::filesystem::exists(video)) << "the original is the caller's to remove";

  write_text(data / "empty.mp4", "");
  EXPECT_FALSE(gallery.save_video(data / "empty.mp4", "Tessera", "b.mp4")) << "no video";
  EXPECT_FALSE(gallery.save_video(data / "missing.mp4", "Tessera", "b.mp4")) << "no file";
  EXPECT_FALSE(gallery.save_video(video, "Tessera", "../b.mp4")) << "a name that leaves";
  EXPECT_FALSE(gallery.save_video(video, "..", "b.mp4")) << "an album that leaves";
  // Still the two copies from the loop: none of the refused saves left a file, not even a partial
  // one.
  EXPECT_EQ(entries(album).size(), 2u);
}

TEST(PicturesGallery, NumberedNames) {
  EXPECT_EQ(numbered_name("a.png", 1), "a.png");
  EXPECT_EQ(numbered_name("a.png", 2), "a (2).png");
  // The number goes before the last dot only. In the cases below, a name without a dot, or with
  // only a leading one, has no extension and gets the number at its end.
  EXPECT_EQ(numbered_name("a.b.png", 12), "a.b (12).png");
  EXPECT_EQ(numbered_name("noext", 3), "noext (3)");
  EXPECT_EQ(numbered_name(".hidden", 2), ".hidden (2)");
}

TEST(NewFile, GivesUpWhenEveryNameIsTakenAndLeavesNothing) {
  TempDir dir;
  write_text(dir / "a", "1");
  write_text(dir / "b", "2");
  // Numbering starts at 1, so the entry at 0 is only filler. With a limit of 2 the writer may ask
  // for "a" and "b" and must then stop, as a third request would read past the array.
  const char* names[] = {"", "a", "b"};
  const std::string bytes = "new";
  auto written = write_new_file(dir.path(), [&](int n) { return names[n]; }, 2,
                                {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  ASSERT_FALSE(written);
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(read_text(dir / "a"), "1");
}

// Runs with a stand-in xdg-user-dir first on PATH (or none at all) and HOME set.
class PicturesDir : public ::testing::Test {
 protected:
  // The environment is shared by the whole process, so the old values are kept here for TearDown
  // to put back; otherwise later tests would look for programs in a deleted folder.
  void SetUp() override {
    if (const char* p = std::getenv("PATH")) path_ = p;
    if (const char* h = std::getenv("HOME")) home_ = h;
    ::setenv("HOME", home.path().c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", path_.c_str(), 1);
    if (home_) ::setenv("HOME", home_->c_str(), 1);
  }
  void only_fake_tools() { ::setenv("PATH", tools.path().c_str(), 1); }
  // Uses the PATH saved by SetUp, not the current one, so a call after only_fake_tools brings the
  // real folders back.
  void fake_first() { ::setenv("PATH", (tools.path() + ":" + path_).c_str(), 1); }

  TempDir home;
  FakeTools tools;

 private:
  std::string path_;
  std::optional<std::string> home_;
};

TEST_F(PicturesDir, TheDesktopsAnswerOrHomePictures) {
  fake_first();
  tools.addPrinting("xdg-user-dir", "/srv/people/ann/Bilder\n");
  // The trailing newline is stripped, and the folder is accepted without having to exist.
  EXPECT_EQ(default_pictures_dir(), "/srv/people/ann/Bilder");
  // Unconfigured, xdg-user-dir answers the home folder itself.
  tools.addPrinting("xdg-user-dir", home.path().string() + "/\n");
  // The answer ended in a slash, so it has to be recognised as the home folder despite the
  // different spelling.
  EXPECT_EQ(default_pictures_dir(), home / "Pictures");
  tools.addPrinting("xdg-user-dir", "relative/Pictures\n");
  EXPECT_EQ(default_pictures_dir(), home / "Pictures");
  only_fake_tools();
  std::filesystem::remove(tools.bin() / "xdg-user-dir");
  EXPECT_EQ(default_pictures_dir(), home / "Pictures") << "no xdg-user-dir";
}

TEST_F(PicturesDir, AGalleryWithoutAFolderUsesTheDesktops) {
  fake_first();
  tools.addPrinting("xdg-user-dir", (home / "Images").string() + "\n");
  PicturesGallery gallery;
  ASSERT_TRUE(gallery.save_image(picture(3, 3, 0), "Tessera", "t.png"));
  EXPECT_TRUE(std::filesystem::exists(home / "Images" / "Tessera" / "t.png"));
}

}  // namespace
}  // namespace desktop
