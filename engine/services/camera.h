// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/color.h"
#include "engine/gfx/texture.h"

namespace engine {

// One camera the platform lists. Feeds choose their device by this name.
struct CameraDevice {
  std::string name;
};

// A live camera picture. Frames arrive on the platform's schedule (a reader thread, a file's
// frame rate, a test) and become current only in advance(), which the platform calls once at the
// start of every frame; so did_update_this_frame() holds for exactly the frame in which a new
// frame became current, and frame() never changes in the middle of a frame.
//
// A frame is an RGB24 texture addressed from its bottom-left corner, as every texture is. It is
// never written once handed out: holding on to one is how a picture is kept after the feed moved
// on or stopped.
class CameraFeed {
 public:
  CameraFeed() = default;
  CameraFeed(const CameraFeed&) = delete;
  CameraFeed& operator=(const CameraFeed&) = delete;
  virtual ~CameraFeed() = default;

  // The device the next play() opens; empty for the platform's default (its first device).
  void set_device_name(std::string name) { device_name_ = std::move(name); }
  const std::string& device_name() const { return device_name_; }
  // Frames a second asked of the device from the next play(); the device may deliver fewer.
  void set_requested_fps(float fps) { requested_fps_ = fps; }
  float requested_fps() const { return requested_fps_; }

  // Starts the device; a device that cannot be opened leaves the feed stopped (the reason goes
  // to the platform's log). Playing again after stop() opens the device anew.
  virtual void play() = 0;
  // Stops and releases the device. The last frame stays readable.
  virtual void stop() = 0;
  virtual bool is_playing() const = 0;

  // The platform's step at the start of a frame, `dt` seconds after the last one: makes the
  // newest frame that arrived since current. Not for app code.
  virtual void advance(double dt) = 0;

  bool did_update_this_frame() const { return updated_; }
  // The current frame; null before the first one.
  const std::shared_ptr<const Texture>& frame() const { return frame_; }
  int width() const { return frame_ ? frame_->width() : 0; }
  int height() const { return frame_ ? frame_->height() : 0; }
  // Degrees clockwise that turn the frame upright (a phone held sideways); 0 on a desktop.
  int video_rotation_angle() const { return rotation_; }

  // One pixel from the bottom-left; clamped to the frame, clear before the first frame.
  Color get_pixel(int x, int y) const;
  // A w x h block from (x, y), row by row from the bottom (index i + j * w); pixels outside the
  // frame are clamped to its edge. Empty before the first frame or for an empty block.
  std::vector<Color> get_pixels(int x, int y, int w, int h) const;

 protected:
  // For advance(): `frame` (null: none new) becomes current in this frame.
  void present(std::shared_ptr<const Texture> frame, int rotation = 0);

 private:
  std::string device_name_;
  float requested_fps_ = 0;
  std::shared_ptr<const Texture> frame_;
  int rotation_ = 0;
  bool updated_ = false;
};

// The platform's cameras: the devices it lists and feeds on them. The platform calls advance()
// at the start of every frame, which steps every feed still alive.
class CameraService {
 public:
  virtual ~CameraService() = default;

  // Listed anew on every call (a webcam may be plugged in while the app runs).
  virtual std::vector<CameraDevice> devices() const = 0;

  // A stopped feed on the default device. The caller owns it; the camera only steps it while
  // it lives.
  std::shared_ptr<CameraFeed> make_feed();

  void advance(double dt);

 protected:
  virtual std::shared_ptr<CameraFeed> create_feed() = 0;

 private:
  std::vector<std::weak_ptr<CameraFeed>> feeds_;
};

}  // namespace engine
