// SPDX-License-Identifier: Apache-2.0
#include "app/screens/video_tutorial.h"

#include "app/audio/music_manager.h"
#include "engine/runtime/engine.h"

namespace tessera {
namespace {

// Opens, plays and closes the tutorial. Opening activates the panel, starts its animation, makes
// the player if there is none yet, and plays; update() then advances the clip. Closing stops the
// clip at once but leaves the panel active while it shrinks, until setActiveFalse() hides it. In
// between, closing_ makes further close requests do nothing.
void playClick() {
  if (MusicManager::musicController) MusicManager::musicController->click();
}

}  // namespace

VideoTutorial::VideoTutorial() : animationManager(std::make_unique<AnimationManager>()) {}
VideoTutorial::~VideoTutorial() = default;

void VideoTutorial::openTutorialPanel() {
  playClick();
  openingTutorialPanel();
}

void VideoTutorial::openingTutorialPanel() {
  closing_ = false;  // an opening cancels a close under way
  object().set_active(true);
  animationManager->panelOpenAnimation(object());
  if (!videoPlayer && openVideo) {
    videoPlayer = openVideo();
    openVideo = nullptr;  // once: a player that cannot be made is not asked for again
    if (videoPlayer && screen) screen->texture = videoPlayer->frame();
  }
  // Without a player the panel still opens, and update() returns early.
  if (videoPlayer) videoPlayer->play();
}

void VideoTutorial::closeTutorialPanel() {
  if (closing_) return;
  closing_ = true;
  playClick();
  if (videoPlayer) videoPlayer->stop();
  panelCloseAnimation(object());
}

void VideoTutorial::panelCloseAnimation(engine::Object& panel) {
  closePanel(animationManager.get(), *this, panel);
}

void VideoTutorial::setActiveFalse(engine::Object& panel) {
  closing_ = false;
  panel.set_active(false);
}

void VideoTutorial::update() {
  if (!videoPlayer || !videoPlayer->is_playing()) return;
  videoPlayer->advance(engine().clock().delta());
  // Requested again on each frame of playback; once the clip stops, the return above ends the
  // requests.
  engine().keep_awake();
}

}  // namespace tessera
