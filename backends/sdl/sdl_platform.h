// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/sdl/input/event_translator.h"
#include "backends/sdl/options.h"
#include "backends/sdl/render/frame_renderer.h"
#include "backends/sdl/render/gl_targets.h"
#include "backends/sdl/sdl_handles.h"
#include "backends/sdl/window/desktop_window.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/platform.h"
#include "engine/services/preferences.h"

namespace sdl {

// Notes SIGTERM, SIGHUP and SIGINT (the run must end: end_requested()), and SIGUSR1 (a scene
// dump is asked for: poll_events() says so); the run loop does the work.
void catch_end_signals();
void catch_dump_signal();

// What the window and the surface in memory share: SDL's renderer and the frame renderer over
// it, the events and the script runner's view of the output.
class SdlPlatform : public engine::Platform {
 public:
  SdlPlatform(engine::Engine& engine, const Options& options)
      : engine_(engine), options_(options) {}

  // `preloaded`: what the frame renderer is made with once the renderer is there. False (and
  // a message) when there is no renderer.
  bool open(std::future<FrameRenderer::Preloaded>& preloaded);

  FrameRenderer& renderer() { return *frame_; }
  engine::Vec2 output_size() const { return {output_w_, output_h_}; }
  EventTranslator& translator() { return translator_; }
  virtual void set_title(std::string_view) {}
  virtual void save_window_state() {}
  // Takes the window off the screen at once, ahead of what ending the program still does (the
  // last saves, closing the sound device).
  void hide() {
    if (window_) SDL_HideWindow(window_.get());
  }

  // engine::Platform
  double now() const override;
  Events poll_events(bool take_input) override;
  bool end_requested() const override;
  std::vector<engine::InputEvent>& input_queue() override { return queue_; }
  bool busy() const override { return frame_->busy(); }
  engine::Result<engine::Texture> read_pixels() override;
  void rest() override { frame_->rest(); }
  void set_fresh(bool fresh) override { fresh_ = fresh; }

  // engine::script::Host
  float window_height() override { return output_h_ / ratio_; }
  float pixels_per_point() override { return ratio_; }
  engine::Vec2 world_to_screen(engine::Vec2 world) override;
  std::optional<engine::Rect> window_rect(std::string_view path) override;
  engine::Result<void> shot(const std::string& file) override;
  engine::Result<void> dump(const std::string& file) override;

 protected:
  // The output, made by each platform: empty on failure (SDL_GetError() says why).
  virtual RendererPtr make_renderer() = 0;
  virtual const char* output_name() const = 0;
  virtual void window_event() { update_sizes(); }
  virtual void toggle_fullscreen() {}
  void update_sizes();

  // SDL's window units to a window point: the desktop scale SDL does not apply itself (X11).
  float units_per_point_ = 1;
  engine::Engine& engine_;
  const Options& options_;
  // Made by each platform; the renderer goes before what it draws on.
  WindowPtr window_;
  SurfacePtr surface_;
  RendererPtr renderer_;

 private:
  bool fresh_ = false;
  std::optional<GlTargets> gl_targets_;  // outlives every texture of the frame renderer
  std::unique_ptr<FrameRenderer> frame_;
  EventTranslator translator_;
  std::vector<engine::InputEvent> queue_;
  float output_w_ = 1, output_h_ = 1;
  float ratio_ = 1;  // output pixels to a window point
};

// The program's window on the desktop: frames on demand, at most at the display's rate.
class WindowPlatform final : public SdlPlatform {
 public:
  // `icon`: the program's icon as PNG bytes (none: the desktop's default).
  WindowPlatform(engine::Engine& engine, const Options& options, engine::Preferences& prefs,
                 std::vector<uint8_t> icon)
      : SdlPlatform(engine, options),
        desktop_(prefs, {options.width, options.height, options.size_given}),
        icon_(std::move(icon)) {}

  void set_title(std::string_view title) override;
  void save_window_state() override;

  bool on_demand() const override { return true; }
  void wait_events(std::optional<double> until) override;
  void sleep_until(double until) override;
  double refresh_interval() const override;
  bool visible() const override;
  bool present(bool force) override;

 protected:
  RendererPtr make_renderer() override;
  const char* output_name() const override { return "window"; }
  void window_event() override;
  void toggle_fullscreen() override;

 private:
  DesktopWindow desktop_;
  std::vector<uint8_t> icon_;
  std::string title_ = "Tessera";
};

// No window: SDL's software renderer into a surface in memory, frames one after another.
class OffscreenPlatform final : public SdlPlatform {
 public:
  using SdlPlatform::SdlPlatform;

  bool on_demand() const override { return false; }
  void wait_events(std::optional<double>) override {}
  void sleep_until(double) override {}
  double refresh_interval() const override { return 0; }
  bool visible() const override { return true; }
  bool present(bool) override;

 protected:
  RendererPtr make_renderer() override;
  const char* output_name() const override { return "offscreen surface"; }
};

}  // namespace sdl
