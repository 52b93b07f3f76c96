// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/audio/music_object.h"
#include "app/board/board_widgets.h"
#include "app/board/game_manager.h"
#include "app/board/main_screen.h"
#include "app/catalogue/global_values.h"
#include "engine/audio/audio.h"
#include "engine/gfx/png_codec.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "tests/unit/app/doubles/memory_services.h"
#include "tests/unit/app/doubles/recording_device.h"

namespace tessera::testing {

// Remembers the name of every clip played, in order.
// A picture drawn as text, top row first: each character is a cell, '.' a transparent one.
struct Art {
  std::vector<std::string> rows;
  std::map<char, engine::Color> legend;

  int width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
  int height() const { return static_cast<int>(rows.size()); }
  // Cell (x, y), y up from the bottom row.
  char at(int x, int y) const {
    return rows[static_cast<std::size_t>(height() - 1 - y)][static_cast<std::size_t>(x)];
  }
  engine::Texture texture() const {
    engine::Texture t(width(), height());
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x)
        if (at(x, y) != '.') t.set_pixel(x, y, legend.at(at(x, y)));
    return t;
  }
  // A stand-in greyscale picture: each cell's own grey.
  engine::Texture grey() const {
    engine::Texture t(width(), height());
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) {
        const float v = 0.3f + 0.05f * static_cast<float>((x + 2 * y) % 10);
        t.set_pixel(x, y, {v, v, v, 1});
      }
    return t;
  }
};

// The colours and the four-colour picture most board tests use. Scan order meets red, blue,
// yellow on row 0 and green on row 1: palette 0..3. Red has 5 cells, blue 7, yellow 2,
// green 3; 17 in all.
inline const engine::Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1},
    kGreen{0, 0.6f, 0, 1};

inline Art fourColours() {
  return {{"..bb..",  //
           "rrbbgg",  //
           "r..b.g",  //
           "rrbbyy"},
          {{'r', kRed}, {'b', kBlue}, {'y', kYellow}, {'g', kGreen}}};
}

inline std::vector<uint8_t> layerBytes(const engine::Texture& t) {
  return {t.data(), t.data() + t.size_bytes()};
}

inline std::vector<uint8_t> png(const engine::Texture& t) {
  auto bytes = engine::encode_png(t);
  EXPECT_TRUE(bytes.ok());
  return bytes.ok() ? bytes.value() : std::vector<uint8_t>{};
}

inline engine::Texture decoded(const std::vector<uint8_t>& bytes) {
  engine::Texture t;
  EXPECT_TRUE(engine::decode_png(bytes, t).ok()) << "not a PNG";
  return t;
}

// The "Main" screen on a headless engine, catalogue picture 0/0 with the given art, in-memory
// services, 1080 x 1920 pixels, 0.01 s frames.
class BoardRig {
 public:
  static constexpr float kFrame = 0.01f;
  static constexpr const char* kProgress = "List/0/0c.png";
  static constexpr const char* kThumbnail = "List/0/0.png";

  MemoryStorage storage;
  MemoryPreferences prefs;
  MemoryResources resources;
  RecordingDevice audio;
  engine::Engine engine;  // after the services: its objects use them until they are destroyed
  Art art;
  GameManager* gm = nullptr;

  explicit BoardRig(Art picture) : art(std::move(picture)) {
    GlobalValues::resetForRun();
    GlobalValues::currentCategory = 0;
    GlobalValues::currentModel = 0;
    prefs.values["IsUserLearning"] = 1;  // no tutorial panel unless a test asks for it
    resources.anySound = true;           // every sound clip exists
    resources.files["List/0/Color/0"] = png(art.texture());
    resources.files["List/0/Grey/0"] = png(art.grey());
    engine.ui().set_window_size({1080, 1920});
  }
  ~BoardRig() { GlobalValues::resetForRun(); }

  // Builds the screen and runs its set-up.
  void open() {
    engine::Object& music = makeMusicObject(engine.scene().root(), {&prefs, &resources, &audio});
    engine.scene().keep_across_screens(music);
    registerMainScreen(engine,
                       {&engine.input(), &resources, &storage, &prefs, &engine.ui(), {}, {}, {}});
    ASSERT_TRUE(engine.load("Main").ok());
    frame();  // the screen is built at the end of this frame
    frame();  // and starts in this one
    gm = engine.scene().root().get_in_children<GameManager>();
    ASSERT_NE(gm, nullptr);
  }

  void frame(float dt = kFrame) { engine.frame(dt); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  engine::Object* find(std::string_view path) { return engine.scene().root().find(path); }
  CameraHandler& view() const { return *gm->cameraHandler; }

  // The screen point (pixels from the bottom-left) of the centre of cell (x, y).
  engine::Vec2 cellScreen(int x, int y) const {
    const engine::Vec3 p = gm->spriteController->position();
    const engine::Vec3 world{p.x - gm->offset.x + static_cast<float>(x) + 0.5f,
                             p.y - gm->offset.y + static_cast<float>(y) + 0.5f, 0};
    return gm->mainCamera->world_to_screen(world).xy();
  }
  void press(engine::Vec2 at) {
    engine.input().press(0, at);
    frame();
  }
  void release(engine::Vec2 at) {
    engine.input().release(0, at);
    frame();
  }
  void tap(int x, int y) { tapAt(cellScreen(x, y)); }
  void tapAt(engine::Vec2 at) {
    press(at);
    release(at);
  }
  // The pointer moves to `at` and the wheel turns there, in one frame.
  void wheelAt(engine::Vec2 at, float notches) {
    engine.input().move(at);
    engine.input().wheel(notches);
    frame();
  }
  // The middle of the active element at `path`, in window pixels.
  engine::Vec2 centreOf(std::string_view path) {
    engine::Object* o = find(path);
    EXPECT_NE(o, nullptr) << path;
    const auto* rt = o ? o->get<engine::RectTransform>() : nullptr;
    if (!rt) return {};
    const engine::Rect r = rt->window_rect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  // How many number-text objects the board made.
  int numberTexts() const {
    int n = 0;
    for (std::size_t i = 0; i < gm->canvas->child_count(); ++i)
      n += gm->canvas->child(i)->name() == "Font";
    return n;
  }

  engine::Color colorAt(int x, int y) const { return gm->colorTexture2D->get_pixel(x, y); }
  engine::Color highlightAt(int x, int y) const {
    return gm->highlightedTexture2D->get_pixel(x, y);
  }
  engine::Color pictureAt(int x, int y) const { return gm->originalTexture2D->get_pixel(x, y); }
  int paletteSize() const { return static_cast<int>(gm->colorButtonList->child_count()); }
  // Text of palette button n's number.
  std::string buttonText(int n) const { return widgets::text(*gm->paletteButton(n)->child(0)); }
  int buttonFontSize(int n) const { return widgets::fontSize(*gm->paletteButton(n)->child(0)); }
  bool hasFile(const std::string& path) const { return storage.files.count(path) > 0; }
  // The engine asked for a screen that does not exist (the list screens come later).
  bool leftForMissingScreen(std::string_view name) const {
    const auto& e = engine.last_error();
    return e && e->message.find(name) != std::string::npos;
  }
};

}  // namespace tessera::testing
