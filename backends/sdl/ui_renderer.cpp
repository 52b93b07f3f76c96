#include "backends/sdl/ui_renderer.h"

namespace sdl {

void UiRenderer::draw(engine::Scene& scene, FrameStats& stats) {
  (void)scene;
  (void)stats;
  (void)renderer_;
  (void)textures_;
  (void)fonts_;
}

}  // namespace sdl
