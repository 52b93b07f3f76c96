// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <string_view>

#include "backends/sdl/options.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/services/camera.h"
#include "engine/services/local_clock.h"
#include "engine/services/permissions.h"
#include "engine/services/photo_gallery.h"
#include "engine/services/photo_reader.h"
#include "engine/services/preferences.h"
#include "engine/services/recovery_store.h"
#include "engine/services/resources.h"
#include "engine/services/scheme_handlers.h"
#include "engine/services/screen_capture.h"
#include "engine/services/share_service.h"
#include "engine/services/storage.h"
#include "engine/services/url_opener.h"
#include "engine/services/video_encoder.h"
#include "engine/ui/event_system.h"

namespace sdl {

// What a program gets to build its screens with. Everything here lives until run_app returns.
struct AppContext {
  engine::Engine& engine;
  engine::Input& input;
  engine::EventSystem& ui;  // steps once a frame, right after input
  engine::Resources& resources;
  engine::Storage& storage;
  engine::Preferences& preferences;
  engine::AudioDevice* audio;  // nullptr when there is no sound device
  const Options& options;
  // Set by the program: called once before the run ends because the window was closed, a
  // script ended or quit was asked for, so the program can save.
  std::function<void()> on_quit;
  // Set by the program: called when the app goes to the background (minimised), where the
  // platform may end it without another word.
  std::function<void()> on_background;
  // Ends the run after the current frame (the program's own quit control).
  std::function<void()> request_quit;
  // Platform services: opening addresses (TESSERA_URL_LOG logs them instead), whether a
  // program handles a link scheme, and runtime permissions (all granted on a desktop).
  engine::UrlOpener& urls;
  engine::SchemeHandlers& schemeHandlers;
  engine::Permissions& permissions;
  // Names what is on screen in the window's title (the task bar, the window list); the app
  // calls it when a screen loads. Does nothing offscreen.
  std::function<void(std::string_view)> set_title;
  // The cameras (V4L2 webcams, or the `--camera-file` image or folder alone) and the reader of
  // photos dropped on the window. The camera's feeds are stepped at the start of every frame.
  engine::CameraService& camera;
  const engine::PhotoReader& photos;
  // Sharing and the photo gallery: the share sheet's actions (TESSERA_SHARE_LOG logs them
  // instead of running them), the Pictures folder (`--pictures-dir`), the screen read back
  // at the end of a frame, and the local date and time.
  engine::ShareService& share;
  engine::PhotoGallery& gallery;
  engine::ScreenCapture& screen;
  const engine::LocalClock& localClock;
  // Video files written frame by frame (FFmpeg: H.264 in MP4, else VP9 in WebM).
  engine::VideoEncoderFactory videoEncoders;
  // Where work is kept that could not be saved when the run had to end, for the next run.
  engine::RecoveryStore& recovery;
  // Set by the program: asked when the window is closed (also Ctrl+Q and a script's close
  // line). False keeps the run going: the program then asks the user and ends the run itself
  // with request_quit. Unset: the run ends.
  std::function<bool()> may_quit;
  // Set by the program: called once, in place of on_quit, when the run must end (SIGTERM,
  // SIGHUP, SIGINT) and nobody can be asked: the last chance to keep what would be lost.
  std::function<void()> on_end;
};

using RegisterScreens = std::function<void(AppContext&)>;

// `program_usage` lists the program's own options (already taken out of argv) for --help.
// Parses the command line, opens the window (or the offscreen surface), calls `register_screens`
// once, loads `first_screen` and runs frames until the run ends. Returns the process exit
// status: 0 after a normal end, 2 for a bad command line or script, 1 when the platform fails,
// kAlreadyOpenStatus when another run holds the data folder.
inline constexpr int kAlreadyOpenStatus = 3;
int run_app(int argc, char** argv, const RegisterScreens& register_screens,
            std::string_view first_screen, std::string_view program = "tessera",
            std::string_view version = "", std::string_view program_usage = "");

}  // namespace sdl
