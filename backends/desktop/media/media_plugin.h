// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "backends/desktop/media/media_plugin_api.h"
#include "engine/core/result.h"

namespace desktop {

// Where the program looks for the plug-in, in order: beside the binary, in the install's
// library folder (TESSERA_MEDIA_FROM_BINARY, relative to the binary), and, for a binary still
// in its build tree, the build's plug-in folder.
std::vector<std::filesystem::path> media_plugin_candidates();

// Loads the first candidate that is a plug-in of this build. A library once loaded stays
// loaded: the players and textures it makes live on to the end of the program.
engine::Result<const MediaPluginApi*> load_media_plugin(
    const std::vector<std::filesystem::path>& candidates);

// The program's plug-in from media_plugin_candidates(), loaded on the first call; the outcome,
// a failure too, is kept for the rest of the run.
const engine::Result<const MediaPluginApi*>& media_plugin();

// A video player from `plugin`; without one, a player whose open() fails saying why.
std::unique_ptr<engine::VideoPlayer> make_video_player(
    const engine::Result<const MediaPluginApi*>& plugin);
// The same with the program's plug-in: the VideoPlayerFactory the app is given.
std::unique_ptr<engine::VideoPlayer> make_plugin_video_player();

// A video encoder from the program's plug-in, loaded on the first call; without one, an
// encoder whose kind() and open() fail saying why.
std::unique_ptr<engine::VideoEncoder> make_plugin_video_encoder();

// Reads photos with the plug-in, loading it on the first photo; without one, every read fails
// saying why.
class PluginPhotoReader final : public engine::PhotoReader {
 public:
  // The program's plug-in, looked up when the first photo is read.
  PluginPhotoReader() = default;
  // A given plug-in (or the failure to load one).
  explicit PluginPhotoReader(engine::Result<const MediaPluginApi*> plugin);

  engine::Result<std::shared_ptr<engine::Texture>> read(
      const std::filesystem::path& file) const override;

 private:
  std::optional<engine::Result<const MediaPluginApi*>> plugin_;
};

}  // namespace desktop
