// SPDX-License-Identifier: Apache-2.0
// Tessera's entry: picks the first screen from the command line and hands over to the backend.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/audio/music_object.h"
#include "app/board/board_quit.h"
#include "app/board/main_screen.h"
#include "app/capture/camera_factory.h"
#include "app/catalogue/loading_script.h"
#include "app/category/category_screen.h"
#include "app/gallery/gallery_screen.h"
#include "app/home/home.h"
#include "app/home/home_screen.h"
#include "app/links/most_used_method.h"
#include "app/screens/languages.h"
#include "app/screens/window_title.h"
#include "app/share/share_services.h"
#include "backends/desktop/media/media_plugin.h"
#include "backends/sdl/app_runner.h"

namespace {

constexpr std::string_view kBoardOption = "--board";

// Takes the app's own options out of argv, leaving the backend's: `--board C/I` or
// `--board=C/I`, up to a `--` that ends the options. Returns the --board value (empty when
// absent); `bad` is set when --board has no value.
std::string_view take_board_option(std::vector<char*>& args, bool& bad) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view word = args[i];
    if (word == "--") break;
    std::size_t taken = 1;
    std::string_view board;
    if (word == kBoardOption) {
      if (i + 1 < args.size()) board = args[i + 1];
      taken = 2;
    } else if (word.starts_with(kBoardOption) && word[kBoardOption.size()] == '=') {
      board = word.substr(kBoardOption.size() + 1);
    } else {
      continue;
    }
    bad = board.empty();
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
               args.begin() + static_cast<std::ptrdiff_t>(std::min(i + taken, args.size())));
    return board;
  }
  return {};
}

// The long-lived object of a run: the music controller with its sources, and the picture
// loader beside it.
engine::Template musicObjectWithLoader(sdl::AppContext& app) {
  const tessera::MusicServices music{&app.preferences, &app.resources, app.audio};
  return engine::Template([music, &app](engine::Object& parent) -> engine::Object& {
    engine::Object& object = tessera::makeMusicObject(parent, music);
    auto& loader = object.add<tessera::LoadingScript>();
    loader.storage = &app.storage;
    loader.resources = &app.resources;
    // In a window, loading takes a few milliseconds of each frame; offscreen frames stay alike
    // from run to run.
    if (!app.options.offscreen)
      loader.seconds = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
      };
    return object;
  });
}

// The product's name: the subject of what is shared, the photo gallery's album and the start
// of a saved picture's name.
constexpr const char* kProductName = "Tessera";

// What the home screen and the board share and save with.
tessera::ShareServices sharing(sdl::AppContext& app) {
  return {&app.storage,    &app.share,       &app.gallery, &app.screen,
          &app.localClock, &app.permissions, kProductName};
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  bool bad = false;
  const std::string_view board = take_board_option(args, bad);
  std::string why = "wants C/I: a category 0-9 and a picture of it";
  if (bad || (!board.empty() && !tessera::openBoardArgument(board, &why))) {
    std::fprintf(stderr, "tessera: --board %.*s%s%s\n", static_cast<int>(board.size()),
                 board.data(), board.empty() ? "" : ": ", why.c_str());
    return 2;
  }
  const auto register_screens = [onBoard = !board.empty()](sdl::AppContext& app) {
    app.gallery.remove_leftovers(kProductName);
    std::string linkError;
    tessera::MostUsedMethod::install(tessera::readLinkSettings(app.resources, &linkError),
                                     &app.schemeHandlers);
    if (!linkError.empty()) std::fprintf(stderr, "tessera: %s\n", linkError.c_str());
    tessera::applySavedLanguage(app.preferences);
    const engine::Template musicObject = musicObjectWithLoader(app);
    if (onBoard) tessera::startRunOnBoard(app.engine, musicObject, app.preferences);

    tessera::registerHomeScreen(
        app.engine,
        {&app.input, &app.preferences, &app.resources, &app.permissions, &app.urls, musicObject,
         desktop::make_plugin_video_player, app.request_quit, sharing(app), &app.recovery});
    tessera::registerCategoryScreen(app.engine, {&app.input, &app.resources});
    tessera::registerGalleryScreen(
        app.engine, {&app.input, &app.preferences, &app.resources, &app.urls,
                     tessera::makeCameraFactory(
                         {&app.camera, &app.photos, &app.storage, &app.preferences, &app.input})});
    tessera::registerMainScreen(
        app.engine, {&app.input, &app.resources, &app.storage, &app.preferences, &app.ui,
                     desktop::make_plugin_video_player, sharing(app), app.videoEncoders,
                     &app.recovery, app.request_quit});
    // Closing the window must not lose what was painted.
    app.on_quit = [&engine = app.engine] { tessera::suspendBoard(engine); };
    app.on_background = app.on_quit;
    // ... and when the painting cannot be saved, closing asks first, and an end that nobody
    // can be asked about keeps the painting for the next start.
    app.may_quit = [&engine = app.engine] { return tessera::boardMayQuit(engine); };
    app.on_end = [&engine = app.engine] { tessera::endBoard(engine); };
    // The window's title names the screen, and on the board the picture.
    app.engine.add_hook(
        engine::Stage::BeforeUpdate,
        [&engine = app.engine, title = tessera::WindowTitle(app.set_title)]() mutable {
          title.update(engine.current_screen());
        });
  };
  return sdl::run_app(
      static_cast<int>(args.size()), args.data(), register_screens, board.empty() ? "Home" : "Main",
      "tessera", TESSERA_VERSION,
      "  --board C/I         open catalogue picture I of category C on the board\n");
}
