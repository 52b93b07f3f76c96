// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/screens/toast.h"
#include "app/share/share_layout.h"
#include "app/share/share_sheet.h"
#include "app/share/share_updated.h"
#include "engine/gfx/png_codec.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "tests/unit/app/doubles/memory_services.h"
#include "tests/unit/app/doubles/platform_doubles.h"
#include "tests/unit/app/doubles/share_doubles.h"

namespace tessera::testing {

// Storage that counts how often a file is looked for.
class CountingStorage : public MemoryStorage {
 public:
  bool exists(std::string_view path) const override {
    ++tests;
    return MemoryStorage::exists(path);
  }
  mutable int tests = 0;
};

// A screen with nothing but the sharing (component and sheet) and a toast, recorded services,
// 1080 x 1920 pixels and 0.01 s frames.
struct ShareRig {
  static constexpr float kFrame = 0.01f;

  CountingStorage storage;
  RecordingShare share;
  RecordingGallery gallery;
  RecordingScreen screen{storage};
  FixedClock clock;
  ScriptedPermissions permissions;
  engine::Engine engine;
  ShareUpdated* sharing = nullptr;

  ShareRig() {
    engine.ui().set_window_size({1080, 1920});
    engine.screens().add("Sharing", [this](engine::Object& root) {
      engine::Object& canvas = root.create_child("Canvas");
      canvas.add<engine::Canvas>();
      sharing = &addSharing(canvas,
                            {&storage, &share, &gallery, &screen, &clock, &permissions, "Tessera"});
      makeToast(canvas);
    });
    EXPECT_TRUE(engine.load("Sharing").ok());
    frames(2);  // built at the end of the first frame, started in the second
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
  engine::Object& find(std::string_view path) {
    engine::Object* o = engine.scene().root().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  ShareSheet& sheet() { return *sharing->sheet; }
  bool sheetShows() { return find("Canvas/ShareSheet/Panel").active_self(); }
  std::string toast() {
    Toast* t = Toast::current;
    return t && t->_canvasGroup && t->_canvasGroup->alpha > 0 ? t->toast_Text->text : "";
  }
  engine::Texture file(const std::string& path) {
    engine::Texture t;
    EXPECT_TRUE(engine::decode_png(storage.read_all(path), t).ok()) << path;
    return t;
  }
};

// A texture with a different colour in every pixel.
inline engine::Texture pattern(int w, int h) {
  engine::Texture t(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t.set_pixel(x, y, {float(x) / float(w), float(y) / float(h), 0.5f, 1});
  return t;
}

}  // namespace tessera::testing
