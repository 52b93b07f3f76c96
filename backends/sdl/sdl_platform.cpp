// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/sdl_platform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <thread>

#include "backends/desktop/files/atomic_file.h"
#include "backends/sdl/window/gl_driver_pin.h"
#include "backends/sdl/window/window_keys.h"
#include "engine/debug/scene_dump.h"
#include "engine/gfx/camera_component.h"
#include "engine/gfx/png_codec.h"
#include "engine/ui/rect_transform.h"

namespace sdl {
namespace {

// Set by SIGUSR1; the run loop writes the dump, since a signal handler may do nothing else.
volatile std::sig_atomic_t g_dump_requested = 0;
extern "C" void on_sigusr1(int) {
  g_dump_requested = 1;
}

// Set by SIGTERM, SIGHUP and SIGINT: the run must end, and the run loop does the saving.
volatile std::sig_atomic_t g_end_requested = 0;
extern "C" void on_end_signal(int) {
  g_end_requested = 1;
}

// A wait for events is cut into slices this long, so that a signal's flag is seen: the wait
// goes on through signals.
constexpr double kSignalSlice = 0.25;

engine::Result<void> write_text(const std::filesystem::path& file, const std::string& text) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  return desktop::write_file_atomically(file, {p, text.size()});
}

}  // namespace

void catch_end_signals() {
  struct sigaction action {};
  action.sa_handler = on_end_signal;
  action.sa_flags = SA_RESTART;  // reads and writes under way go on; the loop looks after them
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

void catch_dump_signal() {
  std::signal(SIGUSR1, on_sigusr1);
}

bool SdlPlatform::open(std::future<FrameRenderer::Preloaded>& preloaded) {
  renderer_ = make_renderer();
  if (!renderer_) {
    std::fprintf(stderr, "tessera: cannot open the %s: %s\n", output_name(), SDL_GetError());
    return false;
  }
  keep_gl_driver_loaded_for_leak_check();
  gl_targets_.emplace(renderer_.get());
  frame_ = std::make_unique<FrameRenderer>(renderer_.get(), preloaded.get());
  frame_->set_touch_marks(options_.touch_marks);
  update_sizes();
  return true;
}

void SdlPlatform::update_sizes() {
  int ow = 0, oh = 0, ww = options_.width, wh = options_.height;
  SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
  if (window_) SDL_GetWindowSize(window_.get(), &ww, &wh);
  translator_.set_sizes(ww, wh, ow, oh);
  output_w_ = float(ow);
  output_h_ = float(oh);
  ratio_ = ww > 0 ? float(ow) / float(ww) : 1;
}

double SdlPlatform::now() const {
  return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

engine::Platform::Events SdlPlatform::poll_events(bool take_input) {
  Events out;
  if (g_dump_requested) {
    g_dump_requested = 0;
    out.dump = true;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    out.any = true;
    if (e.type == SDL_QUIT) out.close = true;
    if (e.type == SDL_WINDOWEVENT) {
      window_event();
      out.redraw = true;
    }
    if (const WindowKey key = window_key(e); key != WindowKey::None) {
      // Ctrl+Q ends the run the way closing the window does, saving on the way out.
      if (key == WindowKey::Quit) out.close = true;
      if (key == WindowKey::ToggleFullscreen) toggle_fullscreen();
      continue;
    }
    if (e.type == SDL_APP_WILLENTERBACKGROUND ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED))
      out.background = true;
    if (take_input) translator_.translate(e, queue_);
    // SDL hands a dropped file's name (and dropped text) over to us.
    if (e.type == SDL_DROPFILE || e.type == SDL_DROPTEXT) SDL_free(e.drop.file);
  }
  return out;
}

bool SdlPlatform::end_requested() const {
  return g_end_requested != 0;
}

engine::Result<engine::Texture> SdlPlatform::read_pixels() {
  frame_->render(engine_);
  return frame_->read_pixels();
}

engine::Vec2 SdlPlatform::world_to_screen(engine::Vec2 world) {
  frame_->fit_to_output(engine_);
  const auto* cam = engine::main_camera(engine_.scene());
  if (!cam) return world;
  const engine::Vec3 s = cam->camera.world_to_screen({world.x, world.y, 0});
  return {s.x, s.y};
}

std::optional<engine::Rect> SdlPlatform::window_rect(std::string_view path) {
  engine::Object* o = engine_.scene().find(path);
  if (!o || !o->active_in_hierarchy()) return std::nullopt;
  const auto* rt = o->get<engine::RectTransform>();
  if (!rt) return std::nullopt;
  frame_->fit_to_output(engine_);
  const engine::Rect r = rt->window_rect();
  // Script and dump rectangles count window points from the top.
  return engine::Rect{r.x / ratio_, (output_h_ - (r.y + r.h)) / ratio_, r.w / ratio_, r.h / ratio_};
}

engine::Result<void> SdlPlatform::shot(const std::string& file) {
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

engine::Result<void> SdlPlatform::dump(const std::string& file) {
  frame_->fit_to_output(engine_);
  const UiRenderer& ui = frame_->ui();
  const engine::debug::DumpView view{output_h_, ratio_,
                                     [&ui](const engine::Text& t) { return ui.drawn_size(t); }};
  auto written = write_text(file, engine::debug::scene_dump(engine_, view));
  if (!written) return engine::fail("cannot write " + file + ": " + written.error().message);
  return {};
}

RendererPtr WindowPlatform::make_renderer() {
  if (software_renderer_requested()) use_plain_window_surface();
  window_ = desktop_.open(title_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return nullptr;
  RendererPtr renderer(
      SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer) {
    use_plain_window_surface();
    renderer.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  return renderer;
}

// The window's own behaviour: its title, fullscreen, and its state kept for the next run.
void WindowPlatform::set_title(std::string_view title) {
  title_ = title;
  if (window_) SDL_SetWindowTitle(window_.get(), title_.c_str());
}

void WindowPlatform::window_event() {
  update_sizes();
  desktop_.observe();
}

void WindowPlatform::save_window_state() {
  if (auto saved = desktop_.save(); !saved)
    std::fprintf(stderr, "tessera: cannot keep the window's size and place: %s\n",
                 saved.error().message.c_str());
}

void WindowPlatform::wait_events(std::optional<double> until) {
  for (;;) {
    if (g_end_requested || g_dump_requested) return;
    const double left = until ? *until - now() : kSignalSlice;
    if (left <= 0) return;
    // The events are left in the queue for the frame to take.
    const int ms = std::max(1, int(std::ceil(std::min(left, kSignalSlice) * 1000)));
    if (SDL_WaitEventTimeout(nullptr, ms)) return;
  }
}

void WindowPlatform::sleep_until(double until) {
  const double left = until - now();
  if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

double WindowPlatform::refresh_interval() const {
  SDL_DisplayMode mode{};
  if (!window_ || SDL_GetWindowDisplayMode(window_.get(), &mode) != 0 || mode.refresh_rate <= 0)
    return 0;
  return 1.0 / mode.refresh_rate;
}

bool WindowPlatform::visible() const {
  return (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

bool WindowPlatform::present(bool force) {
  renderer().render(engine_);
  const bool drew = !renderer().still();
  if (drew || force) SDL_RenderPresent(renderer_.get());
  return drew;
}

RendererPtr OffscreenPlatform::make_renderer() {
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32,
                                                SDL_PIXELFORMAT_RGBA32));
  return RendererPtr(surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr);
}

bool OffscreenPlatform::present(bool) {
  renderer().render(engine_);  // the frame stays in memory, for shots and captures
  return !renderer().still();
}

}  // namespace sdl
