// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/audio/music_object.h"
#include "app/capture/camera_controller.h"
#include "app/capture/camera_factory.h"
#include "app/catalogue/global_values.h"
#include "app/catalogue/loading_script.h"
#include "app/catalogue/storage_layout.h"
#include "app/gallery/gallery_screen.h"
#include "app/gallery/list_manager.h"
#include "app/screens/toast.h"
#include "engine/gfx/png_codec.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "tests/unit/app/doubles/memory_services.h"
#include "tests/unit/app/doubles/platform_doubles.h"
#include "tests/unit/app/doubles/recording_device.h"
#include "tests/unit/app/doubles/scripted_camera.h"

namespace tessera::testing {

// The picture list in camera mode on a headless engine at 1080 x 1920, with the real capture
// controller on a scripted camera, in-memory files and preferences, and the board's screen
// counted instead of built. The camera's feeds are stepped at the start of every frame, as the
// platform does.
class CaptureRig {
 public:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr const char* kView = "Canvas/Content/CameraView";
  static constexpr const char* kTake = "Canvas/Content/CameraView/Capturing/Take/Button";
  static constexpr const char* kSwitch = "Canvas/Content/CameraView/Capturing/Switch/Button";
  static constexpr const char* kAccept = "Canvas/Content/CameraView/Previewing/Accept";
  static constexpr const char* kRetake = "Canvas/Content/CameraView/Previewing/Retake";
  static constexpr const char* kMessage = "Canvas/Content/CameraView/Card/Message";
  static constexpr const char* kSizeSlider = "Canvas/Content/CameraView/SizeRow/Slider";
  static constexpr const char* kColourSlider =
      "Canvas/Content/CameraView/Previewing/ColourRow/Slider";
  static constexpr const char* kNewPicture = "Canvas/Content/NewPicture/Button";
  static constexpr const char* kBack = "Canvas/TopBar/Back/Button";

  MemoryPreferences prefs;
  MemoryResources resources;
  MemoryStorage storage;
  RecordingDevice audio;
  RecordingUrlOpener urls;
  ScriptedCamera camera;
  ScriptedPhotos photos;
  engine::Engine engine;  // after the services: its screens go first
  std::map<std::string, int> loads;

  explicit CaptureRig(std::vector<std::string> devices = {"Front"}) {
    GlobalValues::resetForRun();
    GlobalValues::initializeListOfList();
    GlobalValues::isCameraSelected = true;
    for (auto& name : devices) camera.list.push_back({std::move(name)});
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
    GalleryServices services{
        &engine.input(), &prefs, &resources, &urls,
        makeCameraFactory({&camera, &photos, &storage, &prefs, &engine.input()})};
    registerGalleryScreen(engine, services);
    engine.add_hook(engine::Stage::BeforeUpdate,
                    [this] { camera.advance(engine.clock().delta()); });
    engine.ui().set_window_size({1080, 1920});
  }
  ~CaptureRig() { GlobalValues::resetForRun(); }

  // Loads the list screen and runs its start (camera mode opens the camera when it has no
  // pictures).
  // My pictures; an empty list's button opens the camera view.
  void open() {
    ASSERT_TRUE(engine.load("Gallery").ok());
    frames(2);
    ASSERT_EQ(engine.current_screen(), "Gallery");
    engine::Object* empty = engine.scene().find("Canvas/Content/Empty");
    if (!empty || !empty->active_in_hierarchy()) return;
    empty->find("OpenCamera")->get<engine::Button>()->on_click.invoke();
    frames(1);
  }

  void frame() { engine.frame(kFrame); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  CameraController& controller() {
    return *engine.scene().find("Main Camera")->get<CameraController>();
  }
  ScriptedFeed& feed() {
    ScriptedFeed* f = camera.feed();
    EXPECT_NE(f, nullptr);
    return *f;
  }
  // The camera sends a frame; it is on screen after the next frame.
  void deliver(std::shared_ptr<const engine::Texture> frame, int rotation = 0) {
    feed().deliver(std::move(frame), rotation);
    this->frame();
  }

  engine::Object* find(std::string_view path) { return engine.scene().find(path); }
  bool shown(std::string_view path) {
    const engine::Object* o = find(path);
    return o && o->active_in_hierarchy();
  }
  void tap(std::string_view path) {
    engine::Object* o = find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->active_in_hierarchy()) << path;
    const engine::Rect r = o->get<engine::RectTransform>()->window_rect();
    const engine::Vec2 p{r.x + r.w / 2, r.y + r.h / 2};
    engine.input().press(0, p);
    frame();
    engine.input().release(0, p);
    frame();
  }
  // Presses the slider in its middle, drags to fraction `t` of its length and lets go.
  void slide(std::string_view path, float t) {
    const engine::Rect r = find(path)->get<engine::RectTransform>()->window_rect();
    const engine::Vec2 middle{r.x + r.w / 2, r.y + r.h / 2};
    const engine::Vec2 p{r.x + r.w * t, middle.y};
    engine.input().press(0, middle);
    frame();
    engine.input().move(p);
    frame();
    engine.input().release(0, p);
    frame();
  }
  // A photo dropped, and frames until it has been read (off the main thread) and shown.
  void drop(const std::string& path) {
    engine.input().drop(path);
    frame();
    for (int i = 0; i < 5000 && controller().readingPhoto(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      frame();
    }
    ASSERT_FALSE(controller().readingPhoto()) << path << " still being read";
  }

  // The message on screen; empty while the toast is hidden.
  std::string toast() {
    const Toast* t = Toast::current;
    if (!t || !t->toast_Text || !t->_canvasGroup || t->_canvasGroup->alpha <= 0) return "";
    return t->toast_Text->text;
  }
  // The file decoded, or an empty texture.
  engine::Texture image(const std::string& path) {
    engine::Texture t;
    const auto it = storage.files.find(path);
    if (it != storage.files.end()) (void)engine::decode_png(it->second, t);
    return t;
  }
};

}  // namespace tessera::testing
