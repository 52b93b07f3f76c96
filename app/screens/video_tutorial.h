// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <memory>

#include "app/screens/animation_manager.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/weak.h"
#include "engine/services/video_player.h"
#include "engine/ui/raw_image.h"

namespace tessera {

// The tutorial panel, on the panel object itself: opens with the panel animation and plays
// the tutorial video until it is closed.
class VideoTutorial : public engine::Component {
 public:
  VideoTutorial();
  ~VideoTutorial() override;

  // The player of the tutorial video, already opened on it; or, set in the layout, made and
  // opened by `openVideo` when the panel first opens (the video's decoder and its libraries
  // are held only once someone watches), and shown on `screen`.
  std::unique_ptr<engine::VideoPlayer> videoPlayer;
  std::function<std::unique_ptr<engine::VideoPlayer>()> openVideo;
  engine::Weak<engine::RawImage> screen;
  std::unique_ptr<AnimationManager> animationManager;

  // The tutorial button: click sound, then openingTutorialPanel().
  void openTutorialPanel();
  // Shows the panel, grows its content and starts the video from the beginning.
  void openingTutorialPanel();
  // The close button: click sound, stop the video, shrink and hide the panel. Once: pressed
  // again while the panel shrinks, it does nothing.
  void closeTutorialPanel();
  void panelCloseAnimation(engine::Object& panel);
  void setActiveFalse(engine::Object& panel);

 protected:
  void update() override;

 private:
  bool closing_ = false;
};

}  // namespace tessera
