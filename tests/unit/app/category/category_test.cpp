// SPDX-License-Identifier: Apache-2.0
#include "app/category/category_manager.h"

#include <gtest/gtest.h>

#include "app/audio/music_manager.h"
#include "app/audio/music_object.h"
#include "app/catalogue/global_values.h"
#include "app/catalogue/loading_script.h"
#include "app/category/category_screen.h"
#include "engine/gfx/png_codec.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "tests/unit/app/doubles/layout_snapshot.h"
#include "tests/unit/app/doubles/memory_services.h"
#include "tests/unit/app/doubles/recording_device.h"

namespace tessera {
namespace {

using namespace testing;

// Runs the category screen in a whole engine with storage, resources, preferences and sound held
// in memory, and checks its layout, cells, loading panel and ways out. CategoryRig makes the
// set-up the screen relies on, registers Home and Gallery as stubs that count their loads, and
// advances time by hand, a sixtieth of a second per frame. The chosen category, scroll position
// and loaded pictures live in static members of GlobalValues, so the rig resets them at both ends
// of its life.
constexpr float kFrame = 1.0f / 60;

std::vector<uint8_t> png(int w) {
  engine::Texture t(w, w);
  t.fill({1, 0, 0, 1});
  return engine::encode_png(t).value();
}

// The category screen after the home screen's start-up: the music object with its loader and
// the empty lists. Category c's picture is (c + 1) pixels wide.
struct CategoryRig {
  MemoryPreferences prefs;
  MemoryResources resources;
  MemoryStorage storage;
  RecordingDevice audio;
  engine::Engine engine;
  std::map<std::string, int> loads;

  CategoryRig() {
    // The reset comes before the lists are set up, so that nothing from an earlier test remains
    // and the lists are not cleared again.
    GlobalValues::resetForRun();
    GlobalValues::initializeListOfList();
    GlobalValues::isMusicActive = true;
    resources.anySound = true;
    for (int c = 0; c < 10; ++c) resources.files["Category/" + std::to_string(c)] = png(c + 1);
    // The callback holds this rig's address, so a rig must stay where it was built.
    for (const char* name : {"Home", "Gallery"})
      engine.screens().add(name, [this, name](engine::Object&) { ++loads[name]; });
    registerCategoryScreen(engine, {&engine.input(), &resources});
    engine::Object& music = makeMusicObject(engine.scene().root(), {&prefs, &resources, &audio});
    auto& loader = music.add<LoadingScript>();
    loader.storage = &storage;
    loader.resources = &resources;
    // The loader sits on the music object, which has to outlive the screen changes for loading to
    // go on.
    engine.scene().keep_across_screens(music);
    engine.ui().set_window_size({1080, 1920});
  }
  ~CategoryRig() { GlobalValues::resetForRun(); }

  void open() {
    // A failed ASSERT here returns from open() only; the calling test carries on.
    ASSERT_TRUE(engine.load("Category").ok());
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  // Looked up afresh on each call, since open() can load the screen again and a kept reference
  // would point into the earlier one.
  CategoryManager& manager() { return *engine.scene().root().get_in_children<CategoryManager>(); }
  engine::Object& cells() { return *manager().parent; }
  engine::ScrollView& scroll() { return *cells().parent()->get<engine::ScrollView>(); }
  // Invokes the click directly, without going through the pointer, so a panel lying over the cells
  // does not stop it.
  void pressCell(int c) { cells().child(c)->get<engine::Button>()->on_click.invoke(); }
};

TEST(Category, AWideWindowShowsFiveColumnsAndPortraitComesBackAsItWas) {
  CategoryRig rig;
  rig.open();
  // A position other than the top, so that the return to portrait is checked for scrolling as well
  // as for layout.
  rig.scroll().set_vertical_normalized_position(0.25f);
  rig.frames(2);
  engine::Object& screen = *rig.engine.scene().root().find("Canvas/Category");
  const LayoutSnapshot portrait = snapshot(screen);
  for (const engine::Vec2 window : {engine::Vec2{1920, 1080}, engine::Vec2{960, 540}}) {
    rig.engine.ui().set_window_size(window);
    rig.frames(2);
    const auto rect = [&](int c) {
      return rig.cells().child(c)->get<engine::RectTransform>()->window_rect();
    };
    for (int c = 1; c < 5; ++c) EXPECT_FLOAT_EQ(rect(c).y, rect(0).y) << "cell " << c;
    // Window y grows upwards, so a lower row has the smaller y.
    EXPECT_LT(rect(5).y, rect(0).y) << "the sixth cell starts the next row";
    // In a centred row the left gap equals the right one, so the left edge plus the right edge
    // gives the window width: with a gap of 200 in 1920, 200 + 1720.
    EXPECT_NEAR(rect(0).x + rect(4).x + rect(4).w, window.x, 1) << "the row is centred";
    const engine::Rect bar =
        rig.cells().parent()->find("ScrollBar")->get<engine::RectTransform>()->window_rect();
    EXPECT_GT(bar.x, rect(4).x + rect(4).w) << "the scroll bar beside the cells";
    EXPECT_LT(bar.x + bar.w, window.x * 0.98f) << "not at the window's edge";
  }
  rig.engine.ui().set_window_size({1080, 1920});
  rig.frames(2);
  expectSameLayout(portrait, snapshot(screen));
  EXPECT_NEAR(rig.scroll().vertical_normalized_position(), 0.25f, 1e-3f);
}

TEST(Category, OneCellPerCategoryWithItsPictureAndName) {
  CategoryRig rig;
  rig.resources.files.erase("Category/4");  // a missing picture leaves the image empty
  rig.open();
  ASSERT_EQ(rig.cells().child_count(), 10u);
  for (int c = 0; c < 10; ++c) {
    engine::Object& cell = *rig.cells().child(c);
    EXPECT_NE(cell.get<engine::Button>(), nullptr);
    const auto& sprite = cell.child(0)->get<engine::Image>()->sprite;
    if (c == 4) {
      EXPECT_FALSE(sprite && sprite->texture) << c;
    } else {
      ASSERT_TRUE(sprite && sprite->texture) << c;
      EXPECT_EQ(sprite->texture->width(), c + 1);
      EXPECT_EQ(sprite->texture->filter(), engine::Filter::Point);
    }
    EXPECT_EQ(cell.child(1)->get<engine::Text>()->text, GlobalValues::categories[c]);
  }
  EXPECT_FLOAT_EQ(rig.scroll().vertical_normalized_position(), 1.0f)
      << "a new run starts at the top";
}

TEST(Category, ChoosingANewCategoryShowsTheLoadingPanelUntilItsPicturesAreIn) {
  CategoryRig rig;
  for (int i = 0; i < GlobalValues::totalModels[7]; ++i)
    rig.resources.files["List/7/Grey/" + std::to_string(i)] = png(2);
  rig.open();
  rig.scroll().set_vertical_normalized_position(0.5f);
  rig.pressCell(7);
  EXPECT_EQ(GlobalValues::currentCategory, 7);
  EXPECT_NEAR(GlobalValues::verticalPosition, 0.5f, 1e-3);
  EXPECT_TRUE(rig.manager().loadingPanel->active_self());

  // Loading is spread over frames: after 30 some but not all of the 77 pictures are in, and the 81
  // frames run below are enough for the rest.
  rig.frames(30);
  const int in = static_cast<int>(GlobalValues::listofList[7].size());
  EXPECT_GT(in, 0);
  EXPECT_LT(in, 77);
  // The panel counts the pictures in (as of this frame's start: one may have come in since).
  const std::string count = rig.manager().loadingCount->text;
  EXPECT_TRUE(count == std::to_string(in) + " / 77" || count == std::to_string(in - 1) + " / 77")
      << count << " with " << in << " in";
  // The bar may lag one picture behind the list, a difference of 1/77, so the tolerance is one and
  // a half pictures.
  EXPECT_NEAR(rig.manager().loadingBar->fill_amount(), in / 77.0f, 1.5f / 77);
  rig.pressCell(2);  // the cells wait while the loader works
  rig.engine.input().back();
  rig.frames(1);
  // Neither the press on cell 2 nor the back key has taken effect: the choice is still 7 and Home
  // was not loaded.
  EXPECT_EQ(GlobalValues::currentCategory, 7);
  EXPECT_EQ(rig.loads["Home"], 0);

  rig.frames(80);
  EXPECT_EQ(GlobalValues::listofList[7].size(), 77u);
  // Gallery opened by itself once the last picture was in, with no second press.
  EXPECT_EQ(rig.loads["Gallery"], 1);

  // Back from the picture list: the same place, and the loaded category opens at once.
  rig.open();
  // The press stored the position in GlobalValues, and the reopened screen scrolls back to it.
  EXPECT_NEAR(rig.scroll().vertical_normalized_position(), 0.5f, 1e-3);
  rig.pressCell(7);
  // One frame is enough here because the 77 pictures are still in listofList.
  rig.frames(1);
  EXPECT_EQ(rig.loads["Gallery"], 2);
}

TEST(Category, BackButtonAndBackKeyReturnHomeKeepingThePosition) {
  for (bool key : {false, true}) {
    CategoryRig rig;
    rig.open();
    rig.scroll().set_vertical_normalized_position(0.25f);
    // Counted beforehand, so that only clicks made by going back enter the difference below.
    const int clicks = rig.audio.count("Sounds/click");
    if (key) {
      rig.engine.input().back();
    } else {
      rig.manager().back();
    }
    rig.frames(1);
    EXPECT_EQ(rig.loads["Home"], 1) << key;
    EXPECT_NEAR(GlobalValues::verticalPosition, 0.25f, 1e-3) << key;
    EXPECT_EQ(rig.audio.count("Sounds/click") - clicks, key ? 0 : 1) << "the key makes no sound";
    // Reopened in the same rig, as a new one would reset the stored position.
    rig.open();
    EXPECT_NEAR(rig.scroll().vertical_normalized_position(), 0.25f, 1e-3) << key;
  }
}

}  // namespace
}  // namespace tessera
