// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <memory>

#include "engine/services/photo_reader.h"
#include "engine/services/video_encoder.h"
#include "engine/services/video_player.h"

namespace desktop {

// What the FFmpeg plug-in hands to the program. FFmpeg pulls in over a hundred shared
// libraries, which the program would otherwise load before main(); the plug-in is loaded when
// a video plays, a photo is read or a video is written. Both sides come from the same build, so C++
// types cross.
struct MediaPluginApi {
  int version = 0;
  std::size_t size = 0;  // sizeof(MediaPluginApi) as the plug-in was built
  std::unique_ptr<engine::VideoPlayer> (*make_video_player)() = nullptr;
  const engine::PhotoReader* photo_reader = nullptr;
  std::unique_ptr<engine::VideoEncoder> (*make_video_encoder)() = nullptr;
};

// Raised whenever MediaPluginApi or the types it hands over change.
inline constexpr int kMediaPluginVersion = 2;
inline constexpr const char* kMediaPluginFile = "libtessera_media.so";
inline constexpr const char* kMediaPluginEntry = "tessera_media_plugin";

}  // namespace desktop

// The plug-in's one exported function.
extern "C" const desktop::MediaPluginApi* tessera_media_plugin();
