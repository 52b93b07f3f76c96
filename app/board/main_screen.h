// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/share/share_services.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/services/preferences.h"
#include "engine/services/recovery_store.h"
#include "engine/services/resources.h"
#include "engine/services/storage.h"
#include "engine/services/video_encoder.h"
#include "engine/services/video_player.h"
#include "engine/ui/event_system.h"

namespace tessera {

// What the board screen works with; all of it outlives the screen.
struct BoardServices {
  const engine::Input* input = nullptr;
  const engine::Resources* resources = nullptr;
  engine::Storage* storage = nullptr;
  engine::Preferences* preferences = nullptr;
  const engine::EventSystem* events = nullptr;   // the UI selection; null: nothing is selected
  engine::VideoPlayerFactory makeVideoPlayer;    // the tutorial's player; empty: no video
  ShareServices sharing;                         // sharing and saving to the gallery
  engine::VideoEncoderFactory makeVideoEncoder;  // the time-lapse's; empty: no time-lapse
  engine::RecoveryStore* recovery = nullptr;     // where a painting goes that cannot be saved
  std::function<void()> quit = {};               // ends the run (after the close question)
};

// Registers the colouring board as the screen "Main".
void registerMainScreen(engine::Engine& engine, const BoardServices& services);

// "C/I" (category, picture) as the picture list would pick it: sets the global state for a
// catalogue picture. False, with nothing changed, for text that names no catalogue picture;
// `why` then says what is wrong and which values are valid.
bool openBoardArgument(std::string_view argument, std::string* why = nullptr);

// The app is about to quit or go to the background: a board on screen saves what was
// painted, exactly as leaving does, and stays where it is.
void suspendBoard(engine::Engine& engine);

}  // namespace tessera
