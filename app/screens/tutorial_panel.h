// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "engine/services/resources.h"
#include "engine/services/video_player.h"

namespace tessera {

// The tutorial video, a built-in resource.
inline constexpr const char* kTutorialVideo = "Video/tutorial";

// What the tutorial panel needs from the platform. Without a factory, or when the video is
// missing or cannot be decoded, the panel opens with an empty video frame.
struct TutorialServices {
  const engine::Resources* resources = nullptr;
  engine::VideoPlayerFactory makeVideoPlayer;
};

// The tutorial panel "TutorialPanel", created hidden: a dimmed full-screen backdrop carrying
// the VideoTutorial, and as its first child the card ("Content", at scale 0) with the looping
// video ("Video") and the close button ("Close"). `parent` is a canvas or an element under one.
engine::Object& makeTutorialPanel(engine::Object& parent, const TutorialServices& services);
engine::Template tutorialPanelTemplate(TutorialServices services);

}  // namespace tessera
