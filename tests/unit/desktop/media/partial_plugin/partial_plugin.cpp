// SPDX-License-Identifier: Apache-2.0
// A library that passes for the media plug-in, of the right version and size, but whose table
// has no video encoder entry: the loader must refuse it rather than call through it later.
#include <memory>

#include "backends/desktop/media/media_plugin_api.h"

namespace {

class NoPhotos final : public engine::PhotoReader {
 public:
  engine::Result<std::shared_ptr<engine::Texture>> read(
      const std::filesystem::path&) const override {
    return engine::fail("this library reads no photos");
  }
};

std::unique_ptr<engine::VideoPlayer> noPlayer() {
  return nullptr;
}

}  // namespace

extern "C" const desktop::MediaPluginApi* tessera_media_plugin() {
  static const NoPhotos photos;
  static const desktop::MediaPluginApi api{
      desktop::kMediaPluginVersion, sizeof(desktop::MediaPluginApi), noPlayer, &photos, nullptr};
  return &api;
}
