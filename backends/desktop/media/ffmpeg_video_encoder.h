// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <memory>

#include "engine/services/video_encoder.h"

namespace desktop {

// Which codecs the encoder may pick. Any: H.264 in MP4 where this FFmpeg has an H.264
// encoder, else VP9 in WebM. Vp9: only VP9 in WebM (a machine without H.264, in tests).
enum class VideoCodecs { Any, Vp9 };

// The video encoder over FFmpeg (libavcodec encodes, libswscale converts from RGB,
// libavformat writes the container). Colour is kept at full resolution (4:4:4) where the
// codec takes it. Encoding runs on the calling thread.
std::unique_ptr<engine::VideoEncoder> make_ffmpeg_video_encoder(
    VideoCodecs codecs = VideoCodecs::Any);

}  // namespace desktop
