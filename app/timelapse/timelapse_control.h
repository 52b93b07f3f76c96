// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/share/share_services.h"
#include "app/timelapse/timelapse_job.h"
#include "engine/core/translate.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/services/video_encoder.h"
#include "engine/services/video_player.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace tessera {

class VideoTutorial;

// What the time-lapse needs from the platform; a missing encoder means no time-lapse here,
// which a press says.
struct TimelapseServices {
  engine::VideoEncoderFactory makeEncoder;
  engine::VideoPlayerFactory makePlayer;
  ShareServices sharing;  // the data folder, the gallery, the clock, the product's name
};

// The board's time-lapse: a press renders the picture filling in, in paint order, on a
// thread of its own while the board stays live, with a progress bar; the video then goes into
// the gallery, and plays in a panel from which it can be shared. A press while a render runs
// does nothing.
class TimelapseControl : public engine::Component {
 public:
  // The video is made as kRenderName.mp4 (or -2, -3 ... when the name is taken) in the data
  // folder, then copied into the gallery.
  static constexpr const char* kRenderName = "timelapse";
  static constexpr int kMaxRenderFiles = 100;
  static constexpr const char* kSavedMessage = N_("Time-lapse saved to Gallery ");
  static constexpr const char* kFailedMessage = N_("Could not make the time-lapse ");
  static constexpr const char* kGalleryFailedMessage = N_("Could not save to Gallery ");
  static constexpr float kMessageSeconds = 2.5f;

  // Set in the layout.
  TimelapseServices services;
  std::function<std::optional<TimelapseSource>()> source;  // the board as it is; none: no board
  engine::Object* progress = nullptr;                      // shown while rendering
  engine::Image* progressFill = nullptr;
  engine::Text* progressLabel = nullptr;
  engine::Object* panel = nullptr;  // the player panel, carrying a VideoTutorial
  engine::RawImage* screen = nullptr;

  ~TimelapseControl() override;

  // The Time-lapse button.
  void makeTimelapse();
  bool rendering() const { return job_ != nullptr; }
  // The video last made: in the gallery, or in the data folder when the gallery failed.
  const std::filesystem::path& video() const { return video_; }
  // The panel's Share button: the share sheet on the video, with the picture beside it.
  void shareVideo();
  void closePanel();

 protected:
  void update() override;

 private:
  void finished();
  void openPanel();
  void showProgress(float share);
  void tell(const std::string& message) const;
  std::string dataPath(const std::string& name) const;
  void discard(const std::filesystem::path& file) const;

  std::unique_ptr<TimelapseJob> job_;
  std::filesystem::path video_;
  engine::Texture finishedPicture_;  // for the share sheet's preview
};

}  // namespace tessera
