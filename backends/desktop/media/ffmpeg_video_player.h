// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <memory>

#include "engine/services/video_player.h"

namespace desktop {

// The video player over FFmpeg (libavformat demuxes, libavcodec decodes, libswscale converts
// to RGBA). Decoding runs on the calling thread.
std::unique_ptr<engine::VideoPlayer> make_ffmpeg_video_player();

}  // namespace desktop
