// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <utility>

#include "engine/scene/component.h"

namespace engine {

class Canvas;

// Lays its object's part of a screen out again whenever the canvas above it changes size or
// form (portrait, landscape): a resize, a switch to fullscreen. The layout is code of the
// screen's own, so that a screen keeps its objects, their state and their wiring, and only
// moves and sizes them.
class LayoutResponder final : public Component {
 public:
  using Layout = std::function<void(const Canvas&)>;

  // Takes the layout and applies it at once for the canvas the object is on, if any.
  void set(Layout layout);
  // Called by the canvas for every change of its size; also when the object moves under a
  // canvas of another size.
  void respond(const Canvas& canvas);

 protected:
  void on_enable() override;

 private:
  Layout layout_;
  const Canvas* last_canvas_ = nullptr;
  float last_width_ = 0, last_height_ = 0;
};

}  // namespace engine
