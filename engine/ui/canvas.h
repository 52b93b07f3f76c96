// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/layout_stamp.h"

namespace engine {

// The root of a screen-space UI. Layout is written in reference units for a 1080 x 1920
// portrait screen; the canvas scales them uniformly so that the reference fits the window:
// scale = min(window_w / ref_w, window_h / ref_h), and the canvas spans window / scale units,
// so a window of another aspect gets more room on one axis.
//
// A canvas whose screen has landscape layouts (landscape_layouts) takes a 1920 x 1080
// reference in a landscape or square window (height under 1.2 x width); its screen follows
// the change with a LayoutResponder.
//
// The canvas object sits at the window's bottom-left with the scale as its local scale, so
// world positions of objects under it are window pixels (origin bottom-left, y up). Put
// canvases at the top of the tree.
class Canvas final : public Component {
 public:
  static constexpr Vec2 kReference{1080, 1920};
  static constexpr Vec2 kLandscapeReference{1920, 1080};
  // Windows at least this many times taller than wide are portrait.
  static constexpr float kPortraitAspect = 1.2f;

  static bool portrait_window(Vec2 pixels) { return pixels.y >= kPortraitAspect * pixels.x; }
  // The reference a window of this size lays out in, and the scale that fits it.
  static Vec2 reference_for(Vec2 pixels, bool landscape_layouts);
  static float scale_for(Vec2 pixels, bool landscape_layouts);

  // The window the canvas fills, in pixels. Non-positive sizes fall back to the reference.
  void set_window_size(Vec2 pixels);
  // Lets the canvas take the landscape reference in a landscape window; lays it out anew.
  void set_landscape_layouts(bool on);
  bool landscape_layouts() const { return landscape_layouts_; }
  Vec2 window_size() const { return window_; }
  float scale() const { return scale_; }
  // Size in reference units.
  Vec2 size() const { return {window_.x / scale_, window_.y / scale_}; }
  // The landscape reference is in use.
  bool landscape() const { return landscape_layouts_ && !portrait_window(window_); }
  // Changes whenever size() does (see layout_stamp.h).
  std::uint64_t layout_stamp() const { return stamp_; }

  // Canvases draw and take input in ascending order, equal orders in tree order.
  int sort_order = 0;
  // The arrows, Tab, Return and Space belong to the world behind this canvas (a board): they
  // work the UI's focus only after F6 has brought them to the UI, or while a dialog shows.
  bool world_keys = false;

 protected:
  // A new canvas takes the engine's window size at once rather than at the next UI step.
  void on_enable() override;

 private:
  void apply();
  void tell_responders();

  Vec2 window_ = kReference;
  float scale_ = 1;
  bool landscape_layouts_ = false;
  std::uint64_t stamp_ = next_layout_stamp();
};

}  // namespace engine
