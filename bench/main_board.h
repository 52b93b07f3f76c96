// SPDX-License-Identifier: Apache-2.0
#pragma once

// The "Main" screen on a headless engine, fed from memory: the pictures the benchmarks open and
// the services the board needs, none of which touch the disk.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/board/game_manager.h"
#include "app/board/main_screen.h"
#include "app/catalogue/global_values.h"
#include "engine/gfx/png_codec.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace bench {

inline constexpr float kFrame = 1.0f / 60;

inline std::vector<uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline std::vector<uint8_t> encoded(const engine::Texture& t) {
  auto bytes = engine::encode_png(t);
  return bytes.ok() ? bytes.value() : std::vector<uint8_t>{};
}

// The two PNGs of a picture.
struct Picture {
  std::vector<uint8_t> color, grey;
};

// Catalogue picture `index` of category `category`.
inline Picture catalogue(int category, int index) {
  const std::filesystem::path list =
      std::filesystem::path(TESSERA_ASSETS) / "List" / std::to_string(category);
  const std::string file = std::to_string(index) + ".png";
  return {readFile(list / "Color" / file), readFile(list / "Grey" / file)};
}

// The largest catalogue picture (100 x 100 cells).
inline Picture largestCatalogue() {
  return catalogue(9, 0);
}

// `side` x `side` cells in `colours` distinct colours (each channel in tenths, so rounding keeps
// them apart), each colour's cells spread over the picture.
inline Picture generated(int colours, int side = 100) {
  engine::Texture color(side, side), grey(side, side);
  for (int k = 0; k < side * side; ++k) {
    const int n = (k * 7919) % colours;
    const engine::Color c{static_cast<float>(n % 11) / 10, static_cast<float>(n / 11 % 11) / 10,
                          static_cast<float>(n / 121 % 11) / 10, 1};
    color.set_pixel(k % side, k / side, c);
    const float v = (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
    grey.set_pixel(k % side, k / side, {v, v, v, 1});
  }
  return {encoded(color), encoded(grey)};
}

class MemoryResources : public engine::Resources {
 public:
  explicit MemoryResources(const Picture& p) : picture_(p) {}
  std::vector<uint8_t> load(std::string_view path) const override {
    if (path == "List/0/Color/0") return picture_.color;
    if (path == "List/0/Grey/0") return picture_.grey;
    return {};
  }
  std::optional<std::filesystem::path> locate(std::string_view) const override { return {}; }

 private:
  const Picture& picture_;
};

class MemoryPreferences : public engine::Preferences {
 public:
  int32_t get_int(std::string_view, int32_t) const override { return 1; }
  engine::Result<void> set_int(std::string_view, int32_t) override { return {}; }
  bool has_key(std::string_view) const override { return true; }
  engine::Result<void> delete_key(std::string_view) override { return {}; }
};

// No saved progress, and writes go nowhere.
class NoStorage : public engine::Storage {
 public:
  std::filesystem::path data_dir() const override { return "/nowhere"; }
  bool exists(std::string_view) const override { return false; }
  std::optional<int64_t> modified_at(std::string_view) const override { return std::nullopt; }
  std::vector<uint8_t> read_all(std::string_view) const override { return {}; }
  engine::Result<void> write_all(std::string_view, std::span<const uint8_t>) override { return {}; }
  engine::Result<void> remove(std::string_view) override { return {}; }
  engine::Result<void> create_dirs(std::string_view) override { return {}; }
  engine::Result<std::string> set_aside(std::string_view, std::string_view) override {
    return engine::fail("nothing to move");
  }
  std::vector<std::string> list(std::string_view, std::string_view) const override { return {}; }
};

// The "Main" screen on a headless engine, showing picture 0/0.
struct Board {
  MemoryResources resources;
  MemoryPreferences prefs;
  NoStorage storage;
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();

  explicit Board(const Picture& p) : resources(p) {
    tessera::GlobalValues::resetForRun();
    tessera::registerMainScreen(
        *engine, {&engine->input(), &resources, &storage, &prefs, &engine->ui(), {}, {}, {}});
  }
  // Loads the screen and runs its set-up.
  tessera::GameManager& open() {
    MUST(engine->load("Main"));
    engine->frame(kFrame);  // built at the end of this frame
    engine->frame(kFrame);  // set up in this one
    return *engine->scene().root().get_in_children<tessera::GameManager>();
  }
  engine::Vec2 cellScreen(const tessera::GameManager& gm, int k) const {
    const engine::Vec3 p = gm.spriteController->position();
    const int w = std::max(1, gm.pictureWidth());
    const float x = static_cast<float>(k % w), y = static_cast<float>(k / w);
    return gm.mainCamera
        ->world_to_screen({p.x - gm.offset.x + x + 0.5f, p.y - gm.offset.y + y + 0.5f, 0})
        .xy();
  }
};

}  // namespace bench
