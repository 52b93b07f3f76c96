// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/app_runner.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "backends/desktop/camera/file_camera.h"
#include "backends/desktop/camera/v4l2_camera.h"
#include "backends/desktop/files/asset_resources.h"
#include "backends/desktop/files/atomic_file.h"
#include "backends/desktop/files/data_lock.h"
#include "backends/desktop/files/file_preferences.h"
#include "backends/desktop/files/file_storage.h"
#include "backends/desktop/files/granted_permissions.h"
#include "backends/desktop/files/lies_in.h"
#include "backends/desktop/files/system_local_clock.h"
#include "backends/desktop/files/temp_sweep.h"
#include "backends/desktop/files/xdg_paths.h"
#include "backends/desktop/media/media_plugin.h"
#include "backends/desktop/recovery/recovery_files.h"
#include "backends/desktop/recovery/recovery_folders.h"
#include "backends/desktop/share/desktop_share.h"
#include "backends/desktop/share/pictures_gallery.h"
#include "backends/desktop/share/xdg_scheme_handlers.h"
#include "backends/sdl/audio/mixer_device.h"
#include "backends/sdl/background_task.h"
#include "backends/sdl/render/frame_capture.h"
#include "backends/sdl/render/frame_renderer.h"
#include "backends/sdl/sdl_handles.h"
#include "backends/sdl/sdl_platform.h"
#include "backends/sdl/window/desktop_scale.h"
#include "backends/sdl/window/sdl_url_opener.h"
#include "engine/core/messages.h"
#include "engine/core/translate.h"
#include "engine/runtime/run_loop.h"
#include "engine/script/runner.h"

namespace sdl {
namespace {

// A second run on the same data folder would write over the first one's saves: it says so and
// ends with kAlreadyOpenStatus.
int already_open(const Options& options) {
  constexpr const char* kAlreadyOpen = N_("Tessera is already open");
  std::fprintf(stderr, "tessera: %s with this data folder\n", kAlreadyOpen);
  // The line above says it too: a box that cannot show changes nothing.
  if (!options.offscreen)
    (void)SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Tessera", _(kAlreadyOpen), nullptr);
  return kAlreadyOpenStatus;
}

struct SdlLibrary {
  bool ok = false;
  SdlLibrary() { ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0; }
  ~SdlLibrary() { SDL_Quit(); }
};
struct TtfLibrary {
  bool ok = false;
  TtfLibrary() { ok = TTF_Init() == 0; }
  ~TtfLibrary() {
    if (ok) TTF_Quit();
  }
};

// Installed, the assets are at a fixed place relative to the binary, so a moved or unpacked
// install finds its own. Only a binary still in its build tree falls back to the source tree.
std::vector<std::filesystem::path> asset_roots(const char* argv0) {
  std::vector<std::filesystem::path> dirs, roots;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) dirs.push_back(exe.parent_path());
  if (argv0) dirs.push_back(std::filesystem::path(argv0).parent_path());
  for (const auto& dir : dirs) {
#ifdef TESSERA_ASSETS_FROM_BINARY
    roots.push_back((dir / TESSERA_ASSETS_FROM_BINARY).lexically_normal());
#endif
    roots.push_back(dir / "assets");
  }
#if defined(TESSERA_SOURCE_DIR) && defined(TESSERA_BUILD_DIR)
  if (!dirs.empty() && desktop::lies_in(dirs.front(), TESSERA_BUILD_DIR))
    roots.push_back(std::filesystem::path(TESSERA_SOURCE_DIR) / "assets");
#endif
  return roots;
}

// The message catalogues: in the build tree its locale/ folder, installed the fixed place
// relative to the binary (share/locale beside games/).
std::filesystem::path locale_dir(const char* argv0) {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec && argv0) exe = argv0;
  const auto dir = exe.parent_path();
#ifdef TESSERA_BUILD_DIR
  if (desktop::lies_in(dir, TESSERA_BUILD_DIR))
    return std::filesystem::path(TESSERA_BUILD_DIR) / "locale";
#endif
  return (dir / TESSERA_LOCALE_FROM_BINARY).lexically_normal();
}

std::optional<std::string> read_text(const std::filesystem::path& file) {
  auto bytes = desktop::read_file(file);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace

int run_app(int argc, char** argv, const RegisterScreens& register_screens,
            std::string_view first_screen, std::string_view program, std::string_view version,
            std::string_view program_usage) {
  auto parsed = parse_options(argc, argv);
  if (!parsed) {
    // One line: what was wrong, and where the options are listed.
    std::fprintf(stderr, "%.*s: %s (see %.*s --help)\n", int(program.size()), program.data(),
                 parsed.error().message.c_str(), int(program.size()), program.data());
    return 2;
  }
  const Options options = parsed.value();
  // Blocks this large (textures, plates, decoded pictures: made and freed with every board) are
  // mapped on their own and given back when freed. By default glibc raises the limit to the
  // largest block freed, and then carves them from the heap, which only grows: on a GL driver
  // that keeps textures in this process, by tens of MB over a session.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  if (options.help) {
    std::fputs((usage(program) + std::string(program_usage)).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%.*s %.*s\n", int(program.size()), program.data(), int(version.size()),
                version.data());
    return 0;
  }

  // The command line's messages above stay English; what the window shows is translated.
  engine::messages::start("tessera", locale_dir(argc > 0 ? argv[0] : nullptr));

  std::optional<engine::script::Runner> runner;
  if (options.script) {
    const auto text = read_text(*options.script);
    if (!text) {
      std::fprintf(stderr, "script:0: cannot read %s\n", options.script->c_str());
      return 2;
    }
    auto commands = engine::script::parse(*text);
    if (!commands) {
      std::fprintf(stderr, "%s\n", commands.error().message.c_str());
      return 2;
    }
    runner.emplace(std::move(commands.value()));
  }

  if (options.offscreen) {
    // No display and no sound card needed: SDL's do-nothing drivers.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // dropped again in the translator
  // SDL's own handlers would turn SIGTERM into a window close, which may ask a question
  // nobody is there to answer.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  catch_end_signals();
  TtfLibrary ttf;
  if (!ttf.ok) {
    std::fprintf(stderr, "%.*s: cannot start SDL_ttf: %s\n", int(program.size()), program.data(),
                 TTF_GetError());
    return 1;
  }
  desktop::AssetResources resources(asset_roots(argc > 0 ? argv[0] : nullptr));
  const auto font_folder = resources.root() ? *resources.root() / "fonts" : "assets/fonts";
  // The fonts are opened and the base atlas rasterised on another thread while SDL starts and
  // makes the window and the renderer (for OpenGL, loading and starting the driver), none of
  // which needs SDL_ttf; nothing else uses SDL_ttf until the frame renderer is made with them.
  auto preloaded = start_background([&] { return FrameRenderer::preload(font_folder); });
  if (!options.offscreen) prefer_wayland_in_wayland_session();
  SdlLibrary sdl_library;
  if (!sdl_library.ok) {
    std::fprintf(stderr, "%.*s: cannot start SDL: %s\n", int(program.size()), program.data(),
                 SDL_GetError());
    return 1;
  }

  const auto data_dir = options.data_dir.value_or(desktop::default_data_dir());
  const auto data_lock = desktop::DataFolderLock::take(data_dir);
  if (data_lock.state() == desktop::DataFolderLock::State::Taken) return already_open(options);
  desktop::FileStorage storage(data_dir);
  // A chosen data folder keeps its own preferences, so test runs never touch the user's.
  const auto prefs_file = options.prefs      ? *options.prefs
                          : options.data_dir ? *options.data_dir / "preferences"
                                             : desktop::default_preferences_file();
  desktop::remove_stray_temp_files_at_start(data_dir, prefs_file);
  desktop::FilePreferences preferences(prefs_file);
  auto mixer = MixerDevice::open();
  SdlUrlOpener urls;
  desktop::XdgSchemeHandlers scheme_handlers;
  desktop::GrantedPermissions permissions;
  desktop::PluginPhotoReader photos;
  desktop::DesktopShare share;
  desktop::PicturesGallery gallery(options.pictures_dir);
  desktop::SystemLocalClock local_clock;
  desktop::RecoveryFiles recovery(data_dir, desktop::default_recovery_dir(),
                                  desktop::private_tmp_recovery_dir(), desktop::default_data_dir());
  recovery.tidy();
  // `--camera-file` stands in for every webcam, so a run (a test) sees the same camera on
  // every machine. Its first image is read on a thread of its own: a large photo costs the start
  // nothing, and one that cannot be read is said when the camera view first shows it.
  std::unique_ptr<engine::CameraService> camera;
  if (options.camera_file) {
    auto opened = desktop::FileCamera::start(*options.camera_file, photos);
    if (!opened) {
      std::fprintf(stderr, "%.*s: --camera-file: %s\n", int(program.size()), program.data(),
                   opened.error().message.c_str());
      return 2;
    }
    camera = std::move(opened.value());
  } else {
    camera = std::make_unique<desktop::V4l2Camera>();
  }

  engine::Engine engine;
  engine::Input& input = engine.input();
  engine::EventSystem& ui = engine.ui();
  std::unique_ptr<SdlPlatform> output;
  if (options.offscreen)
    output = std::make_unique<OffscreenPlatform>(engine, options);
  else
    output =
        std::make_unique<WindowPlatform>(engine, options, preferences, resources.load("icon.png"));
  SdlPlatform& platform = *output;
  if (!platform.open(preloaded)) return 1;
  FrameCapture capture(storage, [&] { return platform.read_pixels(); });

  // Input goes in first in every frame; the engine then steps the UI and the components, and
  // clears the input's edges at the end of the frame.
  engine.add_hook(engine::Stage::BeforeUpdate, [&] {
    if (platform.translator().saw_touch()) input.set_has_touch(true);
    for (const auto& e : platform.input_queue()) {
      if (e.kind >= engine::InputEvent::Kind::TouchBegin &&
          e.kind <= engine::InputEvent::Kind::TouchCancel)
        input.set_has_touch(true);
      input.feed(e);
    }
    platform.input_queue().clear();
    platform.renderer().fit_to_output(engine);
    ui.set_window_size(platform.output_size());
    camera->advance(engine.clock().delta());
  });

  engine::RunHooks hooks;
  engine::RunLoop loop(engine, platform, hooks);
  AppContext context{engine,
                     input,
                     ui,
                     resources,
                     storage,
                     preferences,
                     mixer.get(),
                     options,
                     {},
                     {},
                     [&] { loop.request_quit(); },
                     urls,
                     scheme_handlers,
                     permissions,
                     [&](std::string_view title) { platform.set_title(title); },
                     *camera,
                     photos,
                     share,
                     gallery,
                     capture,
                     local_clock,
                     desktop::make_plugin_video_encoder,
                     recovery,
                     {},
                     {}};
  input.set_has_touch(SDL_GetNumTouchDevices() > 0);
  register_screens(context);
  if (auto loaded = engine.load(first_screen); !loaded) {
    std::fprintf(stderr, "%.*s: %s\n", int(program.size()), program.data(),
                 loaded.error().message.c_str());
    return 1;
  }
  if (options.dump && !options.offscreen) catch_dump_signal();

  // The program's callbacks, as it has set them when each is called.
  hooks.may_quit = [&] { return !context.may_quit || context.may_quit(); };
  // What the program and the window keep at the end is one write of the preferences: held
  // from the program's last save until the window's size and place are kept.
  std::optional<desktop::FilePreferences::Batch> last_saves;
  // The sound device closes on its own thread from here, beside the last saves.
  hooks.on_quit = [&] {
    if (mixer) mixer->close_soon();
    last_saves.emplace(preferences);
    if (context.on_quit) context.on_quit();
  };
  hooks.on_end = [&] {
    if (mixer) mixer->close_soon();
    last_saves.emplace(preferences);
    if (context.on_end)
      context.on_end();
    else if (context.on_quit)
      context.on_quit();
  };
  hooks.on_background = [&] {
    if (context.on_background) context.on_background();
  };
  loop.set_script(runner ? &*runner : nullptr);
  if (options.dump) loop.set_dump(options.dump->string());
  loop.set_after_frame([&] { capture.write_pending(); });  // the captures this frame asked for
  loop.set_report([&](engine::RunLoop::From from, std::string_view message) {
    // A script's messages say where they come from ("script:LINE: ...").
    if (from == engine::RunLoop::From::Script)
      std::fprintf(stderr, "%.*s\n", int(message.size()), message.data());
    else
      std::fprintf(stderr, "%.*s: %.*s\n", int(program.size()), program.data(), int(message.size()),
                   message.data());
  });
  const int status = loop.run();
  platform.save_window_state();
  platform.hide();
  last_saves.reset();
  return status;
}

}  // namespace sdl
