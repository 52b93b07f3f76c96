// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>

#include "app/share/share_services.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/scene/template.h"
#include "engine/services/permissions.h"
#include "engine/services/preferences.h"
#include "engine/services/recovery_store.h"
#include "engine/services/resources.h"
#include "engine/services/url_opener.h"
#include "engine/services/video_player.h"

namespace tessera {

// What the home screen works with; all of it outlives the screen.
struct HomeServices {
  const engine::Input* input = nullptr;
  engine::Preferences* preferences = nullptr;
  const engine::Resources* resources = nullptr;
  engine::Permissions* permissions = nullptr;
  engine::UrlOpener* urls = nullptr;
  engine::Template musicObject;                // the long-lived music object with its loader
  engine::VideoPlayerFactory makeVideoPlayer;  // the tutorial's player; empty: no video
  std::function<void()> quit;
  ShareServices sharing;                      // the share button's sharing, with the share sheet
  engine::RecoveryStore* recovery = nullptr;  // paintings the last session could not save
};

// Registers the home screen as "Home".
void registerHomeScreen(engine::Engine& engine, const HomeServices& services);

}  // namespace tessera
