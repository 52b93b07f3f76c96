// SPDX-License-Identifier: Apache-2.0
#include "app/catalogue/loading_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/audio/music_object.h"
#include "app/catalogue/global_values.h"
#include "engine/gfx/png_codec.h"
#include "engine/runtime/engine.h"
#include "tests/unit/app/doubles/memory_services.h"

namespace tessera {
namespace {

using testing::MemoryPreferences;
using testing::MemoryResources;
using testing::MemoryStorage;

// A w x h PNG, so that a list picture tells by its size (or its colour) which file it came
// from.
std::vector<uint8_t> png(int w, int h, engine::Color fill = {0.5f, 0.5f, 0.5f, 1}) {
  engine::Texture t(w, h);
  t.fill(fill);
  return engine::encode_png(t).value();
}
constexpr engine::Color kThumbnailRed{1, 0, 0, 1};

// A sprite without a texture counts as width 0, which sets an empty entry apart from any loaded
// picture.
int widthOf(const engine::Sprite& s) {
  return s.texture ? s.texture->width() : 0;
}

// The music object with its loader, as the home screen makes it, and a "Gallery" screen that
// counts its loads.
struct LoaderRig {
  MemoryStorage storage;
  MemoryResources resources;
  MemoryPreferences prefs;
  // Declared after the storage, resources and preferences because objects in its scene hold
  // pointers to them. Members are destroyed in reverse order, so the engine goes first.
  engine::Engine engine;
  LoadingScript* loader = nullptr;
  int galleryLoads = 0;

  LoaderRig() {
    GlobalValues::resetForRun();
    // The loader fills the list of the current category, so one list per category must exist
    // before a load starts.
    GlobalValues::initializeListOfList();
    engine.screens().add("Gallery", [this](engine::Object&) { ++galleryLoads; });
    engine::Object& music = makeMusicObject(engine.scene().root(), {&prefs, &resources, nullptr});
    loader = &music.add<LoadingScript>();
    loader->storage = &storage;
    loader->resources = &resources;
    engine.scene().keep_across_screens(music);
    engine.frame(1.0f / 60);  // the controller starts and registers
  }
  ~LoaderRig() { GlobalValues::resetForRun(); }

  // Built-in greyscale pictures for every picture of category c, each 2 wide.
  void builtIns(int c) {
    for (int i = 0; i < GlobalValues::totalModels[static_cast<std::size_t>(c)]; ++i)
      resources.files["List/" + std::to_string(c) + "/Grey/" + std::to_string(i)] = png(2, 2);
  }
  // Frames until "Gallery" loaded (at most `limit`); checks that every frame before it adds
  // at least one picture and no frame more than `most`.
  int framesUntilGallery(int c, int limit = 400, std::size_t most = 1) {
    const auto& list = GlobalValues::listofList[static_cast<std::size_t>(c)];
    for (int n = 1; n <= limit; ++n) {
      const std::size_t before = list.size();
      engine.frame(1.0f / 60);
      EXPECT_LE(list.size(), before + most) << "at most " << most << " a frame, at frame " << n;
      if (galleryLoads > 0) return n;
      if (n > 1) {
        EXPECT_GT(list.size(), before) << "nothing loaded at frame " << n;
      }
    }
    return -1;
  }
};

TEST(LoadingScript, FindsItselfOnTheMusicObject) {
  LoaderRig rig;
  EXPECT_EQ(LoadingScript::instance(), rig.loader);
}

TEST(LoadingScript, LoadsACategoryOnePictureAFramePreferringSavedThumbnails) {
  LoaderRig rig;
  rig.builtIns(2);
  rig.storage.files["List/2/5.png"] = png(2, 2, kThumbnailRed);  // coloured in an earlier run
  rig.storage.files["List/2/6.png"] = {1, 2, 3, 4};  // damaged: the built-in picture instead
  rig.resources.files.erase("List/2/Grey/9");        // no picture at all: an empty entry
  GlobalValues::currentCategory = 2;

  rig.loader->loadAllSprites();
  EXPECT_TRUE(rig.loader->loading());
  rig.loader->loadAllSprites();  // a second start while one runs changes nothing
  const int frames = rig.framesUntilGallery(2);

  const auto& list = GlobalValues::listofList[2];
  ASSERT_EQ(list.size(), 57u);
  EXPECT_GE(frames, 57) << "each picture takes a frame of its own";
  EXPECT_EQ(rig.galleryLoads, 1);
  // The built-in pictures are grey, so red at entry 5 proves that the saved thumbnail was used.
  ASSERT_EQ(widthOf(list[5]), 2);
  EXPECT_EQ(list[5].texture->get_pixel(0, 0), kThumbnailRed);
  EXPECT_EQ(widthOf(list[6]), 2);
  // The missing picture still takes its place in the list, so index and picture number stay equal
  // for those after it.
  EXPECT_EQ(widthOf(list[9]), 0);
  EXPECT_EQ(widthOf(list[56]), 2);
  EXPECT_EQ(list[5].texture->filter(), engine::Filter::Point);
  EXPECT_EQ(list[5].pivot, (engine::Vec2{0.5f, 0.5f}));
  // The index is back at 0 when the load ends, so the next category starts from its first picture.
  EXPECT_EQ(rig.loader->currentIndex, 0);
  EXPECT_FALSE(rig.loader->loading());
  for (std::size_t c = 0; c < GlobalValues::listofList.size(); ++c) {
    if (c == 2) continue;
    EXPECT_TRUE(GlobalValues::listofList[c].empty()) << c;
  }
}

// With a clock, each frame loads for up to a few milliseconds: as many files as fit, and one
// however long a file takes.
TEST(LoadingScript, WithAClockLoadsForAFewMillisecondsAFrame) {
  struct Case {
    const char* what;
    double step;  // seconds the clock moves at each reading
    std::size_t most;
    int fewest, frames;
  };
  for (const Case& c : {Case{"1.1 ms a reading: four files a frame", 0.0011, 4, 15, 17},
                        Case{"10 ms a reading: still one a frame", 0.010, 1, 57, 58}}) {
    SCOPED_TRACE(c.what);
    LoaderRig rig;
    rig.builtIns(2);
    double now = 0;
    rig.loader->seconds = [&now, step = c.step] { return now += step; };
    GlobalValues::currentCategory = 2;
    rig.loader->loadAllSprites();
    const int frames = rig.framesUntilGallery(2, 400, c.most);
    EXPECT_GE(frames, c.fewest);
    EXPECT_LE(frames, c.frames);
    EXPECT_EQ(GlobalValues::listofList[2].size(), 57u);
    EXPECT_EQ(widthOf(GlobalValues::listofList[2][56]), 2);
    EXPECT_EQ(rig.loader->currentIndex, 0);
  }
}

TEST(LoadingScript, ShowsItsProgressThroughCurrentIndex) {
  LoaderRig rig;
  rig.builtIns(6);
  GlobalValues::currentCategory = 6;
  rig.loader->loadAllSprites();
  // Category 6 has 30 pictures and at most one is added a frame, so ten frames stop in the middle
  // of the load. There the index equals the number of pictures loaded so far.
  for (int i = 0; i < 10; ++i) rig.engine.frame(1.0f / 60);
  EXPECT_EQ(rig.loader->currentIndex, static_cast<int>(GlobalValues::listofList[6].size()));
  EXPECT_GT(rig.loader->currentIndex, 0);
}

TEST(LoadingScript, AnIndexAtTheEndLoadsNothingAndOpensNothing) {
  LoaderRig rig;
  rig.builtIns(4);
  GlobalValues::currentCategory = 4;
  // Loading goes on from currentIndex and does not set it to 0 at the start. An index equal to the
  // picture count therefore leaves nothing to do, and the list screen is not opened.
  rig.loader->currentIndex = GlobalValues::totalModels[4];
  rig.loader->loadAllSprites();
  for (int i = 0; i < 10; ++i) rig.engine.frame(1.0f / 60);
  EXPECT_TRUE(GlobalValues::listofList[4].empty());
  EXPECT_EQ(rig.galleryLoads, 0);
}

TEST(LoadingScript, ListsCameraPicturesAtOnceAndDecodesEachWhenAskedFor) {
  LoaderRig rig;
  rig.storage.files["Camera/Greyscale/12.png"] = png(5, 5);
  rig.storage.files["Camera/Greyscale/3.png"] = png(4, 4);
  rig.storage.files["Camera/Greyscale/7.png"] = {};             // empty: listed without a picture
  rig.storage.files["Camera/Greyscale/notes.png"] = png(9, 9);  // not one of ours: skipped
  rig.storage.files["Camera/Greyscale/4.txt"] = png(9, 9);
  rig.storage.files["Camera/Greyscale/012.png"] = png(9, 9);  // not as the app writes 12
  rig.storage.files["Camera/Color/05.png"] = png(9, 9);
  rig.storage.files["Camera/List/12.png"] = png(5, 5, kThumbnailRed);  // shown by its thumbnail
  rig.storage.files["Camera/Color/9.png"] = png(6, 6);                 // its greyscale file is gone

  rig.loader->loadAllCameraSprites();
  EXPECT_EQ(GlobalValues::cameraListTrack, (std::vector<int32_t>{3, 7, 9, 12}));
  ASSERT_EQ(GlobalValues::cameraList.size(), 4u);
  for (const engine::Sprite& s : GlobalValues::cameraList)
    EXPECT_EQ(s.texture, nullptr) << "decoded only when shown";
  EXPECT_EQ(widthOf(rig.loader->cameraPicture(0)), 4);
  EXPECT_EQ(widthOf(rig.loader->cameraPicture(1)), 0) << "cannot be shown";
  EXPECT_EQ(widthOf(rig.loader->cameraPicture(2)), 0) << "cannot be shown, and can be deleted";
  ASSERT_EQ(widthOf(rig.loader->cameraPicture(3)), 5);
  EXPECT_EQ(GlobalValues::cameraList[3].texture->get_pixel(0, 0), kThumbnailRed);
  EXPECT_EQ(widthOf(rig.loader->cameraPicture(4)), 0) << "past the list";
  rig.engine.frame(1.0f / 60);
  EXPECT_EQ(rig.galleryLoads, 1);

  GlobalValues::deleteIdentifier = 2;  // picture 9, which cannot be shown
  EXPECT_TRUE(rig.loader->deleteTextureFromPersistentDataPath());
  EXPECT_FALSE(rig.storage.exists("Camera/Color/9.png"));
  EXPECT_EQ(GlobalValues::cameraListTrack, (std::vector<int32_t>{3, 7, 12}));
  GlobalValues::deleteIdentifier = 2;  // 12: its files go, those that only look like it stay
  EXPECT_TRUE(rig.loader->deleteTextureFromPersistentDataPath());
  EXPECT_TRUE(rig.storage.exists("Camera/Greyscale/012.png"));
  EXPECT_FALSE(rig.storage.exists("Camera/Greyscale/12.png"));
}

// A long list keeps decoded only the pictures asked for last; the others are decoded again when
// they come back into sight, and a deletion keeps the count right.
TEST(LoadingScript, OnlyTheCameraPicturesAskedForLastStayDecoded) {
  LoaderRig rig;
  constexpr int kPictures = 200;
  for (int n = 0; n < kPictures; ++n)
    rig.storage.files["Camera/Greyscale/" + std::to_string(n) + ".png"] = png(1 + n % 7, 2);
  rig.loader->loadAllCameraSprites();
  ASSERT_EQ(GlobalValues::cameraList.size(), std::size_t(kPictures));
  const auto decoded = [] {
    return std::count_if(GlobalValues::cameraList.begin(), GlobalValues::cameraList.end(),
                         [](const engine::Sprite& s) { return s.texture != nullptr; });
  };
  // Scrolled through the whole list, the first rows out of sight long since.
  for (std::size_t k = 0; k < kPictures; ++k) {
    ASSERT_EQ(widthOf(rig.loader->cameraPicture(k)), int(1 + k % 7)) << k;
    ASSERT_LE(decoded(), std::ptrdiff_t(LoadingScript::kCameraPicturesKept));
  }
  EXPECT_EQ(decoded(), std::ptrdiff_t(LoadingScript::kCameraPicturesKept));
  EXPECT_EQ(GlobalValues::cameraList[0].texture, nullptr);
  EXPECT_NE(GlobalValues::cameraList[kPictures - 1].texture, nullptr);
  // Back at the top: decoded again.
  EXPECT_EQ(widthOf(rig.loader->cameraPicture(0)), 1);
  GlobalValues::deleteIdentifier = 0;
  ASSERT_TRUE(rig.loader->deleteTextureFromPersistentDataPath());
  for (std::size_t k = 0; k < 100; ++k) (void)rig.loader->cameraPicture(k);
  EXPECT_EQ(decoded(), std::ptrdiff_t(LoadingScript::kCameraPicturesKept));
  EXPECT_EQ(widthOf(GlobalValues::cameraList[99]), int(1 + 100 % 7));
}

// A kill between the progress and the thumbnail writes left the thumbnail behind: the list
// shows the progress, and the thumbnail on disk is made again, for catalogue and camera
// pictures alike.
TEST(LoadingScript, AThumbnailBehindItsProgressIsMadeAgain) {
  LoaderRig rig;
  rig.builtIns(1);
  rig.resources.files["List/1/Color/3"] = png(2, 2, kThumbnailRed);
  rig.storage.files["Camera/Greyscale/4.png"] = png(2, 2);
  rig.storage.files["Camera/Color/4.png"] = png(2, 2, kThumbnailRed);
  engine::Texture painted(2, 2);
  painted.set_pixel(1, 1, kThumbnailRed);
  for (const char* folder : {"List/1/3", "Camera/List/4"}) {
    rig.storage.files[std::string(folder) + "c.png"] = engine::encode_png(painted).value();
    rig.storage.files[std::string(folder) + ".png"] = png(2, 2);  // grey: from before
  }
  GlobalValues::currentCategory = 1;
  rig.loader->loadAllSprites();
  ASSERT_GT(rig.framesUntilGallery(1), 0);
  rig.loader->loadAllCameraSprites();

  for (const engine::Sprite& listed :
       {GlobalValues::listofList[1][3], rig.loader->cameraPicture(0)}) {
    ASSERT_EQ(widthOf(listed), 2);
    EXPECT_EQ(listed.texture->get_pixel(1, 1), kThumbnailRed);
    EXPECT_EQ(listed.texture->get_pixel(0, 0).r, 128 / 255.0f)
        << "unpainted: the greyscale picture";
  }
  for (const char* thumbnail : {"List/1/3.png", "Camera/List/4.png"}) {
    engine::Texture onDisk;
    ASSERT_TRUE(engine::decode_png(rig.storage.files[thumbnail], onDisk).ok()) << thumbnail;
    EXPECT_EQ(onDisk.get_pixel(1, 1), kThumbnailRed) << thumbnail;
  }
}

TEST(LoadingScript, NoCameraFolderStillOpensTheList) {
  LoaderRig rig;
  // Nothing is put in the storage, so the camera folder does not exist. That counts as an empty
  // list and not as a failure.
  rig.loader->loadAllCameraSprites();
  rig.engine.frame(1.0f / 60);
  EXPECT_TRUE(GlobalValues::cameraList.empty());
  EXPECT_EQ(rig.galleryLoads, 1);
}

TEST(LoadingScript, DeletingTheMiddleCameraPictureKeepsTheOthersAndTheirNumbers) {
  LoaderRig rig;
  for (int n : {0, 1, 2}) {
    rig.storage.files["Camera/Greyscale/" + std::to_string(n) + ".png"] = png(3, 3);
    rig.storage.files["Camera/Color/" + std::to_string(n) + ".png"] = png(3, 3);
  }
  rig.storage.files["Camera/List/1.png"] = png(3, 3);
  rig.storage.files["Camera/List/1c.png"] = png(3, 3);
  rig.prefs.values["counter"] = 3;
  rig.loader->loadAllCameraSprites();

  // This is a position in the list, not a file number; the two agree here because the files are 0,
  // 1 and 2.
  GlobalValues::deleteIdentifier = 1;
  EXPECT_TRUE(rig.loader->deleteTextureFromPersistentDataPath());
  // The number and the sprite are removed together, so positions in both lists still match.
  // Picture 2 moves to position 1 but keeps its file name.
  EXPECT_EQ(GlobalValues::cameraListTrack, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(GlobalValues::cameraList.size(), 2u);
  for (const char* gone :
       {"Camera/Greyscale/1.png", "Camera/Color/1.png", "Camera/List/1.png", "Camera/List/1c.png"})
    EXPECT_FALSE(rig.storage.exists(gone)) << gone;
  EXPECT_TRUE(rig.storage.exists("Camera/Greyscale/2.png"));
  EXPECT_EQ(rig.prefs.values["counter"], 3) << "file numbers are never given out twice";

  // File 2 still exists, but only positions 0 and 1 are left, so the call is refused and changes
  // nothing.
  GlobalValues::deleteIdentifier = 2;  // past the end now
  EXPECT_FALSE(rig.loader->deleteTextureFromPersistentDataPath());
  EXPECT_EQ(GlobalValues::cameraList.size(), 2u);
}

TEST(LoadingScript, APictureWhoseFileCannotBeRemovedStaysInTheList) {
  LoaderRig rig;
  rig.storage.files["Camera/Greyscale/0.png"] = png(3, 3);
  rig.loader->loadAllCameraSprites();
  // Set after the load, so that only the removal meets the read-only storage.
  rig.storage.readOnly = true;
  GlobalValues::deleteIdentifier = 0;
  EXPECT_FALSE(rig.loader->deleteTextureFromPersistentDataPath());
  // The entry stays while its file does; otherwise the picture would vanish from the list and come
  // back at the next load.
  EXPECT_EQ(GlobalValues::cameraListTrack, (std::vector<int32_t>{0}));
  EXPECT_TRUE(rig.storage.exists("Camera/Greyscale/0.png"));
}

}  // namespace
}  // namespace tessera
