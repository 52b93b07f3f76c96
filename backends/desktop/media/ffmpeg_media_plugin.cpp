// SPDX-License-Identifier: Apache-2.0
// The entry point of the plug-in library that holds everything linked to FFmpeg.
#include "backends/desktop/media/ffmpeg_photo_reader.h"
#include "backends/desktop/media/ffmpeg_video_encoder.h"
#include "backends/desktop/media/ffmpeg_video_player.h"
#include "backends/desktop/media/media_plugin_api.h"

extern "C" __attribute__((visibility("default"))) const desktop::MediaPluginApi*
tessera_media_plugin() {
  static const desktop::FfmpegPhotoReader reader;
  static const desktop::MediaPluginApi api{desktop::kMediaPluginVersion,
                                           sizeof(desktop::MediaPluginApi),
                                           desktop::make_ffmpeg_video_player, &reader,
                                           [] { return desktop::make_ffmpeg_video_encoder(); }};
  return &api;
}
