// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/result.h"
#include "engine/gfx/texture.h"

namespace engine {

// Plays a video file into a texture, one frame at a time, on the main thread. Time is handed
// in through advance(); the player never reads a clock. There is no sound track.
class VideoPlayer {
 public:
  virtual ~VideoPlayer() = default;

  // Opens a file and shows its first frame. A missing or undecodable file is an error and
  // leaves the player closed (an empty frame, play() does nothing).
  virtual Result<void> open(const std::filesystem::path& file) = 0;
  virtual bool is_open() const = 0;

  // Starts from the first frame. Stopping rewinds and keeps the first frame shown.
  virtual void play() = 0;
  virtual void stop() = 0;
  virtual bool is_playing() const = 0;
  // A looping player starts over after the last frame; otherwise it stops on the last frame.
  virtual void set_looping(bool looping) = 0;

  // Moves the video's clock on by dt seconds while playing and puts the frame due by then into
  // frame(). Returns whether the frame changed (the texture is then marked for upload).
  virtual bool advance(double dt) = 0;

  // The picture, RGBA32 at the video's size (empty while closed). The texture object stays
  // the same for the life of the player, so a UI element can hold it.
  virtual const std::shared_ptr<Texture>& frame() const = 0;
};

// Makes video players; the platform provides it.
using VideoPlayerFactory = std::function<std::unique_ptr<VideoPlayer>()>;

}  // namespace engine
