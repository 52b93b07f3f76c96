#include "backends/sdl/app_runner.h"

#include <malloc.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "backends/desktop/camera/file_camera.h"
#include "backends/desktop/camera/v4l2_camera.h"
#include "backends/desktop/files/asset_resources.h"
#include "backends/desktop/files/atomic_file.h"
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
#include "backends/sdl/input/event_translator.h"
#include "backends/sdl/render/frame_capture.h"
#include "backends/sdl/render/frame_renderer.h"
#include "backends/sdl/render/gl_targets.h"
#include "backends/sdl/sdl_handles.h"
#include "backends/sdl/window/desktop_window.h"
#include "backends/sdl/window/sdl_url_opener.h"
#include "backends/sdl/window/window_keys.h"
#include "engine/debug/scene_dump.h"
#include "engine/gfx/camera_component.h"
#include "engine/gfx/png_codec.h"
#include "engine/script/runner.h"
#include "engine/ui/rect_transform.h"

namespace sdl {
namespace {

// Set by SIGUSR1; the main loop writes the dump, since a signal handler may do nothing else.
volatile std::sig_atomic_t g_dump_requested = 0;
extern "C" void on_sigusr1(int) {
  g_dump_requested = 1;
}

// Set by SIGTERM, SIGHUP and SIGINT: the run must end, and the main loop does the saving.
volatile std::sig_atomic_t g_end_requested = 0;
extern "C" void on_end_signal(int) {
  g_end_requested = 1;
}

void catch_end_signals() {
  struct sigaction action {};
  action.sa_handler = on_end_signal;
  action.sa_flags = SA_RESTART;  // reads and writes under way go on; the loop looks after them
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

constexpr float kOffscreenStep = 1.0f / 60.0f;
// A window frame longer than this (a stall, a debugger) counts as this long.
constexpr float kLongestStep = 0.1f;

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

engine::Result<void> write_text(const std::filesystem::path& file, const std::string& text) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  return desktop::write_file_atomically(file, {p, text.size()});
}

std::optional<std::string> read_text(const std::filesystem::path& file) {
  auto bytes = desktop::read_file(file);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// The platform side of a run: the output, the renderer and the input queue.
class Platform final : public engine::script::Host {
 public:
  Platform(engine::Engine& engine, const Options& options, engine::Preferences& prefs)
      : engine_(engine),
        options_(options),
        desktop_(prefs, {options.width, options.height, options.size_given}) {}

  // `preloaded`: what the frame renderer is made with once the renderer is there.
  bool open(std::future<FrameRenderer::Preloaded>& preloaded) {
    if (options_.offscreen) {
      surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32,
                                                    SDL_PIXELFORMAT_RGBA32));
      if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    } else {
      if (software_renderer_requested()) use_plain_window_surface();
      window_ = desktop_.open(title_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
      if (window_) {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!renderer_) {
          use_plain_window_surface();
          renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        }
      }
    }
    if (!renderer_) {
      std::fprintf(stderr, "tessera: cannot open the %s: %s\n",
                   options_.offscreen ? "offscreen surface" : "window", SDL_GetError());
      return false;
    }
    gl_targets_.emplace(renderer_.get());
    frame_ = std::make_unique<FrameRenderer>(renderer_.get(), preloaded.get());
    frame_->set_touch_marks(options_.touch_marks);
    update_sizes();
    return true;
  }

  FrameRenderer& renderer() { return *frame_; }
  engine::Vec2 output_size() const { return {output_w_, output_h_}; }
  EventTranslator& translator() { return translator_; }
  std::vector<engine::InputEvent>& queue() { return queue_; }

  void update_sizes() {
    int ow = 0, oh = 0, ww = options_.width, wh = options_.height;
    SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
    if (window_) SDL_GetWindowSize(window_.get(), &ww, &wh);
    translator_.set_sizes(ww, wh, ow, oh);
    output_w_ = float(ow);
    output_h_ = float(oh);
    ratio_ = ww > 0 ? float(ow) / float(ww) : 1;
  }

  // The window's own behaviour: its title, fullscreen, and its state kept for the next run.
  void set_title(std::string_view title) {
    title_ = title;
    if (window_) SDL_SetWindowTitle(window_.get(), title_.c_str());
  }
  void window_event() {
    update_sizes();
    desktop_.observe();
  }
  void toggle_fullscreen() { desktop_.toggle_fullscreen(); }
  void save_window_state() {
    if (auto saved = desktop_.save(); !saved)
      std::fprintf(stderr, "tessera: cannot keep the window's size and place: %s\n",
                   saved.error().message.c_str());
  }

  void draw_and_present() {
    frame_->render(engine_);
    SDL_RenderPresent(renderer_.get());
  }

  // script::Host
  float window_height() override { return output_h_ / ratio_; }
  engine::Vec2 world_to_screen(engine::Vec2 world) override {
    frame_->fit_to_output(engine_);
    const auto* cam = engine::main_camera(engine_.scene());
    if (!cam) return world;
    const engine::Vec3 s = cam->camera.world_to_screen({world.x, world.y, 0});
    return {s.x, s.y};
  }
  std::optional<engine::Rect> window_rect(std::string_view path) override {
    engine::Object* o = engine_.scene().find(path);
    if (!o || !o->active_in_hierarchy()) return std::nullopt;
    const auto* rt = o->get<engine::RectTransform>();
    if (!rt) return std::nullopt;
    frame_->fit_to_output(engine_);
    const engine::Rect r = rt->window_rect();
    // Script and dump rectangles count window points from the top.
    return engine::Rect{r.x / ratio_, (output_h_ - (r.y + r.h)) / ratio_, r.w / ratio_,
                        r.h / ratio_};
  }
  // The screen was replaced at the end of the last frame and is not drawn yet.
  void set_fresh(bool fresh) { fresh_ = fresh; }

  engine::Result<void> shot(const std::string& file) override {
    // Drawing is a pure function of the scene, so drawing again gives the frame on screen
    // (unless the screen is too new to be on screen), exact once the world is built after a zoom.
    for (int i = 0; !fresh_ && i < 8 && (i == 0 || !frame_->exact()); ++i) frame_->render(engine_);
    auto pixels = frame_->read_pixels();
    if (!pixels) return pixels.error();
    auto png = engine::encode_png(pixels.value());
    if (!png) return png.error();
    auto written = desktop::write_file_atomically(file, png.value());
    if (!written) return engine::fail("cannot write " + file + ": " + written.error().message);
    return {};
  }
  engine::Result<void> dump(const std::string& file) override {
    frame_->fit_to_output(engine_);
    auto written = write_text(file, engine::debug::scene_dump(engine_, {output_h_, ratio_}));
    if (!written) return engine::fail("cannot write " + file + ": " + written.error().message);
    return {};
  }

 private:
  engine::Engine& engine_;
  const Options& options_;
  DesktopWindow desktop_;
  bool fresh_ = false;
  std::string title_ = "Tessera";
  WindowPtr window_;
  SurfacePtr surface_;
  RendererPtr renderer_;
  std::optional<GlTargets> gl_targets_;  // outlives every texture of the frame renderer
  std::unique_ptr<FrameRenderer> frame_;
  EventTranslator translator_;
  std::vector<engine::InputEvent> queue_;
  float output_w_ = 1, output_h_ = 1, ratio_ = 1;
};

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
  SdlLibrary sdl_library;
  if (!sdl_library.ok) {
    std::fprintf(stderr, "%.*s: cannot start SDL: %s\n", int(program.size()), program.data(),
                 SDL_GetError());
    return 1;
  }

  const auto data_dir = options.data_dir.value_or(desktop::default_data_dir());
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
                                  desktop::private_tmp_recovery_dir());
  // `--camera-file` stands in for every webcam, so a run (a test) sees the same camera on
  // every machine.
  std::unique_ptr<engine::CameraService> camera;
  if (options.camera_file) {
    auto opened = desktop::FileCamera::open(*options.camera_file, photos);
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
  Platform platform(engine, options, preferences);
  if (!platform.open(preloaded)) return 1;
  FrameCapture capture(storage, [&] {
    platform.renderer().render(engine);
    return platform.renderer().read_pixels();
  });

  // Input goes in first in every frame; the engine then steps the UI and the components, and
  // clears the input's edges at the end of the frame.
  engine.add_hook(engine::Stage::BeforeUpdate, [&] {
    if (platform.translator().saw_touch()) input.set_has_touch(true);
    for (const auto& e : platform.queue()) {
      if (e.kind >= engine::InputEvent::Kind::TouchBegin &&
          e.kind <= engine::InputEvent::Kind::TouchCancel)
        input.set_has_touch(true);
      input.feed(e);
    }
    platform.queue().clear();
    platform.renderer().fit_to_output(engine);
    ui.set_window_size(platform.output_size());
    camera->advance(engine.clock().delta());
  });

  bool quit = false;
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
                     [&] { quit = true; },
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
  if (options.dump && !options.offscreen) std::signal(SIGUSR1, on_sigusr1);

  // The window's close asks the program first.
  const auto close_asked = [&] {
    if (!context.may_quit || context.may_quit()) quit = true;
  };

  int status = 0;
  const engine::Object* shown_root = nullptr;
  Uint64 last_tick = SDL_GetPerformanceCounter();
  while (!quit) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) close_asked();
      if (e.type == SDL_WINDOWEVENT) platform.window_event();
      if (const WindowKey key = window_key(e); key != WindowKey::None) {
        // Ctrl+Q ends the run the way closing the window does, saving on the way out.
        if (key == WindowKey::Quit) close_asked();
        if (key == WindowKey::ToggleFullscreen) platform.toggle_fullscreen();
        continue;
      }
      const bool to_background =
          e.type == SDL_APP_WILLENTERBACKGROUND ||
          (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED);
      if (to_background && context.on_background) context.on_background();
      if (!runner) platform.translator().translate(e, platform.queue());
      // SDL hands a dropped file's name (and dropped text) over to us.
      if (e.type == SDL_DROPFILE || e.type == SDL_DROPTEXT) SDL_free(e.drop.file);
    }
    if (quit || g_end_requested) break;

    float dt = kOffscreenStep;
    if (runner) {
      auto step = runner->next_frame(platform, platform.queue());
      while (step && step.value() == engine::script::Runner::Status::Close && !quit) {
        close_asked();
        step = runner->next_frame(platform, platform.queue());
      }
      if (!step) {
        std::fprintf(stderr, "%s\n", step.error().message.c_str());
        status = 2;
        break;
      }
      if (quit || step.value() != engine::script::Runner::Status::Frame) break;
    }
    if (!options.offscreen) {
      const Uint64 now = SDL_GetPerformanceCounter();
      if (!runner)
        dt = std::min(kLongestStep, float(now - last_tick) / float(SDL_GetPerformanceFrequency()));
      last_tick = now;
    }
    const engine::Object* updated_root = &engine.scene().root();
    engine.frame(dt);
    // A screen built at the end of this frame has not had a frame of its own yet, which is when
    // it sets itself up: it is drawn (and dumped) from that frame on, so that its first picture
    // is the screen as set up. Until then the last frame stays on show.
    const bool fresh = &engine.scene().root() != updated_root;
    platform.set_fresh(fresh);
    // A screen that cannot be loaded leaves the user nowhere to go: end the run (the quit
    // callback below still saves) and say why.
    if (const auto& err = engine.last_error()) {
      std::fprintf(stderr, "%.*s: %s\n", int(program.size()), program.data(), err->message.c_str());
      engine.clear_error();
      status = 1;
      quit = true;
    }
    if (fresh) continue;
    if (options.offscreen)
      platform.renderer().render(engine);
    else
      platform.draw_and_present();
    capture.write_pending();  // the captures this frame asked for, of the frame as drawn

    const bool new_screen = &engine.scene().root() != shown_root;
    shown_root = &engine.scene().root();
    if (options.dump && (new_screen || g_dump_requested)) {
      g_dump_requested = 0;
      if (auto r = platform.dump(options.dump->string()); !r)
        std::fprintf(stderr, "%.*s: %s\n", int(program.size()), program.data(),
                     r.error().message.c_str());
    }
  }
  {
    // What the program and the window keep at the end: one write of the preferences.
    const desktop::FilePreferences::Batch batch(preferences);
    if (g_end_requested && context.on_end)
      context.on_end();
    else if (context.on_quit)
      context.on_quit();
    if (!options.offscreen) platform.save_window_state();
  }
  return status;
}

}  // namespace sdl
