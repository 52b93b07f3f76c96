// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/result.h"
#include "engine/gfx/texture.h"

namespace engine {

// What an encoder writes on this platform: the file's extension ("mp4"), the codec's name
// for logs ("h264"), and whether colour is stored at half resolution (4:2:0), which blurs
// colour across pixel pairs unless edges fall on even pixels.
struct VideoKind {
  std::string extension;
  std::string codec;
  bool chroma_subsampled = false;
};

// Writes a silent video file frame by frame. An encoder may be made on one thread and used
// on another, by one thread at a time.
class VideoEncoder {
 public:
  virtual ~VideoEncoder() = default;

  // What open() will write, or why this platform can write no video.
  virtual Result<VideoKind> kind() const = 0;
  // Starts `file` (replacing it) for frames of width x height at `fps` frames a second.
  virtual Result<void> open(const std::filesystem::path& file, int width, int height, int fps) = 0;
  // Adds the next frame: a texture of the opened size, RGBA32 or RGB24 (alpha is dropped),
  // bottom row first like every texture.
  virtual Result<void> add_frame(const Texture& frame) = 0;
  // Writes what the codec still holds and closes the file; the file is whole only after
  // this succeeds. An encoder destroyed before that leaves an unfinished file behind.
  virtual Result<void> finish() = 0;
};

// Makes video encoders; the platform provides it.
using VideoEncoderFactory = std::function<std::unique_ptr<VideoEncoder>()>;

}  // namespace engine
