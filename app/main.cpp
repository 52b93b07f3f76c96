// Tessera's entry: picks the first screen from the command line and hands over to the backend.
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/audio/music_manager.h"
#include "app/audio/music_object.h"
#include "app/board/main_screen.h"
#include "app/catalogue/storage_layout.h"
#include "backends/desktop/ffmpeg_video_player.h"
#include "backends/sdl/app_runner.h"
#include "engine/scene/scene.h"

namespace {

constexpr std::string_view kBoardOption = "--board";

// Takes the app's own options out of argv, leaving the backend's. Returns the --board value
// (empty when absent); `bad` is set when --board has no value.
std::string_view take_board_option(std::vector<char*>& args, bool& bad) {
  std::string_view board;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] != kBoardOption) continue;
    if (i + 1 >= args.size()) {
      bad = true;
      return {};
    }
    board = args[i + 1];
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
               args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    break;
  }
  return board;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  bool bad = false;
  std::string_view board = take_board_option(args, bad);
  if (board.empty()) board = "0/0";  // until the picture list exists, start on its first picture
  if (bad || !tessera::openBoardArgument(board)) {
    std::fprintf(stderr, "tessera: --board wants C/I, a category 0-9 and a picture index of it\n");
    return 2;
  }
  const auto register_screens = [](sdl::AppContext& app) {
    // The long-lived music object: made once, kept across every screen.
    engine::Object& music = tessera::makeMusicObject(app.engine.scene().root(),
                                                     {&app.preferences, &app.resources, app.audio});
    app.engine.scene().keep_across_screens(music);
    // The saved switches, applied once the music controller has started, as the home screen's
    // start-up does; the sources stay muted for a switch that is off.
    app.engine.after(music, 0.05, [&prefs = app.preferences] {
      auto* music = tessera::MusicManager::musicController;
      if (!music) return;
      if (prefs.get_int(tessera::prefs::kIsMusicOn, tessera::prefs::kIsMusicOnDefault) == 1) {
        music->isMusicOn = false;
        music->musicSetting();
      }
      if (prefs.get_int(tessera::prefs::kIsSoundOn, tessera::prefs::kIsSoundOnDefault) == 1) {
        music->isSoundOn = false;
        music->soundSetting();
      }
    });

    tessera::registerMainScreen(
        app.engine, {&app.input, &app.resources, &app.storage, &app.preferences, &app.ui,
                     desktop::make_ffmpeg_video_player});
    // Closing the window must not lose what was painted.
    app.on_quit = [&engine = app.engine] { tessera::suspendBoard(engine); };
    app.on_background = app.on_quit;
  };
  return sdl::run_app(
      static_cast<int>(args.size()), args.data(), register_screens, "Main", "tessera",
      TESSERA_VERSION,
      "  --board C/I         open catalogue picture I of category C (default 0/0)\n");
}
