// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/audio/music_object.h"
#include "app/capture/unavailable_camera.h"
#include "app/catalogue/global_values.h"
#include "app/catalogue/loading_script.h"
#include "app/catalogue/storage_layout.h"
#include "app/gallery/gallery_screen.h"
#include "app/gallery/list_manager.h"
#include "app/gallery/simple_demo.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text.h"
#include "tests/unit/app/doubles/memory_services.h"
#include "tests/unit/app/doubles/platform_doubles.h"
#include "tests/unit/app/doubles/recording_device.h"

namespace tessera::testing {

// A capture controller whose state the test sets, with a log of what it was asked.
class FakeCamera final : public CameraControl {
 public:
  engine::Object* view = nullptr;
  State current = State::None;
  int devices = 0;
  std::vector<std::string> calls;

  void StartCapturing() override {
    calls.push_back("start");
    current = State::Capturing;
    if (view) view->set_active(true);
  }
  void StopCapturing() override {
    calls.push_back("stop");
    current = State::None;
  }
  void SwitchCamera() override { calls.push_back("switch"); }
  State state() const override { return current; }
  int deviceCount() const override { return devices; }
};

// The "Gallery" screen on a headless engine at 1080 x 1920, with the long-lived music object
// and picture loader, in-memory services, and the screens it opens counted.
class GalleryRig {
 public:
  static constexpr float kFrame = 1.0f / 60;

  MemoryPreferences prefs;
  MemoryResources resources;
  MemoryStorage storage;
  RecordingDevice audio;
  RecordingUrlOpener urls;
  engine::Engine engine;
  std::map<std::string, int> loads;  // screens other than "Gallery" that were built
  bool fakeCamera = false;           // else the camera of a build without camera support
  int devices = 0;
  FakeCamera* fake = nullptr;

  GalleryRig() {
    GlobalValues::resetForRun();
    GlobalValues::initializeListOfList();
    resources.anySound = true;
    std::ifstream png(TESSERA_SOURCE_DIR "/assets/Backgrounds/gallery.png", std::ios::binary);
    resources.files["Backgrounds/gallery"] = {std::istreambuf_iterator<char>(png), {}};
    engine::Object& music = makeMusicObject(engine.scene().root(), {&prefs, &resources, &audio});
    auto& loader = music.add<LoadingScript>();
    loader.storage = &storage;
    loader.resources = &resources;
    engine.scene().keep_across_screens(music);
    for (const char* name : {"Home", "Category", "Main"})
      engine.screens().add(name, [this, name](engine::Object&) { ++loads[name]; });
    GalleryServices services{&engine.input(), &prefs, &resources, &urls, {}};
    services.makeCamera = [this](engine::Object& host, engine::Object& view) -> CameraControl& {
      if (!fakeCamera) return makeUnavailableCamera(host, view);
      fake = &host.add<FakeCamera>();
      fake->view = &view;
      fake->devices = devices;
      return *fake;
    };
    registerGalleryScreen(engine, services);
    engine.ui().set_window_size({1080, 1920});
  }
  ~GalleryRig() { GlobalValues::resetForRun(); }

  // Catalogue mode in category c, its list holding `count` pictures.
  void catalogue(int c, int count) {
    GlobalValues::isCameraSelected = false;
    GlobalValues::currentCategory = c;
    auto& list = GlobalValues::listofList[static_cast<std::size_t>(c)];
    list.clear();
    for (int i = 0; i < count; ++i) list.push_back(picture());
  }
  void catalogue(int c) { catalogue(c, GlobalValues::totalModels[static_cast<std::size_t>(c)]); }
  // Camera mode with n camera pictures, file numbers 10, 11, ..., each with its four files.
  void camera(int n) {
    GlobalValues::isCameraSelected = true;
    for (int k = 0; k < n; ++k) {
      GlobalValues::cameraList.push_back(picture());
      GlobalValues::cameraListTrack.push_back(10 + k);
      for (const auto& path : {files::cameraGreyscale(10 + k), files::cameraColor(10 + k),
                               files::cameraThumbnail(10 + k), files::cameraProgress(10 + k)})
        storage.files[path] = {1};
    }
  }

  // Loads the screen and runs its start.
  void open() {
    ASSERT_TRUE(engine.load("Gallery").ok());
    frames(2);  // built at the end of the first frame, started in the second
    ASSERT_EQ(engine.current_screen(), "Gallery");
  }

  void frame() { engine.frame(kFrame); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  engine::Object* find(std::string_view path) { return engine.scene().find(path); }
  engine::Object& at(std::string_view path) {
    engine::Object* o = find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  bool shown(std::string_view path) {
    const engine::Object* o = find(path);
    return o && o->active_in_hierarchy();
  }
  ListManager& lm() { return *at("Main Camera").get<ListManager>(); }
  engine::RecyclingList& list() {
    return *at("Canvas/Content/GridArea/Grid").get<engine::RecyclingList>();
  }
  // The row view of a row in sight, or null.
  engine::Object* row(int r) { return list().view_of(r); }

  // A press and release at the middle of the object's rectangle, one frame each (or both in
  // one frame, as a quick tap between two frames).
  enum Timing { FrameEach, InOneFrame };
  void tap(const engine::Object& o, Timing timing = FrameEach) {
    const engine::Rect r = o.get<engine::RectTransform>()->window_rect();
    const engine::Vec2 p{r.x + r.w / 2, r.y + r.h / 2};
    engine.input().press(0, p);
    if (timing == FrameEach) frame();
    engine.input().release(0, p);
    frame();
  }
  void tap(std::string_view path) { tap(at(path)); }
  void backKey() {
    engine.input().back();
    frame();
  }

  int clicks() const { return audio.count(sounds::kClick); }
  // A screen other than this one was opened (it is built at the end of a frame).
  std::string left() { return engine.current_screen() == "Gallery" ? "" : engine.current_screen(); }

  static constexpr const char* kBack = "Canvas/TopBar/Back/Button";
  static constexpr const char* kNewPicture = "Canvas/Content/NewPicture/Button";
  static constexpr const char* kCameraView = "Canvas/Content/CameraView";
  static constexpr const char* kHint = "Canvas/Content/Hint";
  static constexpr const char* kNewPictureHolder = "Canvas/Content/NewPicture";
  static constexpr const char* kGrid = "Canvas/Content/GridArea/Grid";
  static constexpr const char* kEmpty = "Canvas/Content/Empty";
  static constexpr const char* kOpenCamera = "Canvas/Content/Empty/OpenCamera";
  static constexpr const char* kRating = "Canvas/RatingPanel";
  static constexpr const char* kRateNow = "Canvas/RatingPanel/Content/First";
  static constexpr const char* kNotNow = "Canvas/RatingPanel/Content/Second";
  static constexpr const char* kDelete = "Canvas/DeletePanel";
  static constexpr const char* kDeleteYes = "Canvas/DeletePanel/Content/First";
  static constexpr const char* kDeleteKeep = "Canvas/DeletePanel/Content/Second";

 private:
  static engine::Sprite picture() {
    auto t = std::make_shared<engine::Texture>(4, 4);
    return engine::Sprite::whole(t);
  }
};

}  // namespace tessera::testing
