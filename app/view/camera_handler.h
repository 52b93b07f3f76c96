// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>

#include "app/view/mouse_gesture.h"
#include "engine/core/math.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace tessera {

// The board view: pans the picture object under a fixed orthographic camera and zooms by
// changing the camera's size, fading the greyscale picture out as the view closes in. Pan
// limits grow with the zoom; zooming out pushes the picture back inside them. It shares
// mouseGesture with the board controller on the same object, which classifies presses.
class CameraHandler : public engine::Component {
 public:
  using MouseGesture = tessera::MouseGesture;

  static constexpr float kStillThreshold = 0.008f;  // viewport units, per axis
  static constexpr float kHoldTime = 0.32f;         // seconds before hold to paint
  static constexpr float kPinchDivisor = 15;        // pixels of finger distance per size unit
  static constexpr float kWheelFactor = 4;
  // The wheel axis of one notch of a desktop mouse wheel: 15, so that a notch changes the view
  // size by 4 units (about a tenth of a board) rather than a barely visible fraction.
  static constexpr float kWheelAxisPerNotch = 15;
  static constexpr float kMinOrthSize = 8;  // deepest zoom
  static constexpr float kFadeStart = 21;   // alpha 0 at or below this size
  static constexpr float kFadeBand = 17;    // alpha 1 from kFadeStart + kFadeBand up
  static constexpr float kPointerDepth = 100;

  // Set in the layout.
  engine::SpriteRenderer* ReferenceImage = nullptr;  // the greyscale picture; its object pans
  engine::Camera* viewCamera = nullptr;              // the board's camera
  const engine::Input* input = nullptr;
  engine::Object* brush = nullptr;  // the board's hold-to-paint marker (the board's own brush)
  // Whether a UI control is selected; while one is, the view ignores presses.
  std::function<bool()> controlSelected;
  // Whether the board may act on the current press, and on this frame's wheel turn: not while
  // a panel shows, nor where the UI took them. Set by the board controller; unset, always.
  std::function<bool()> takesPress;
  std::function<bool()> takesWheel;

  float screenRatio = 0;
  float xRatio = 0;
  float yRatio = 0;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  float default_minX = 0, default_minY = 0, default_maxX = 0, default_maxY = 0;
  float default_OrthSize = 0;
  engine::Vec2 lastMouseWorldPos;
  engine::Vec3 LastFinger1Pos;
  engine::Vec3 LastFinger2Pos;
  bool isPanning = false;
  MouseGesture mouseGesture = MouseGesture::nothing;

  void CameraInitialization();
  // Zooms about the middle of the screen.
  void zoomingCamera(float offset);
  // Zooms keeping the board point under the screen point `anchor` (pixels) where it is; the
  // limits and the re-fit apply after.
  void zoomingCamera(float offset, engine::Vec2 anchor);
  // The view keys. A pan step moves the view by kKeyPanStep of its height in direction
  // (x, y) (each -1, 0 or 1), within the limits; a zoom step is one wheel notch about the middle
  // of the view (positive closes in).
  static constexpr float kKeyPanStep = 0.1f;
  void keyPan(engine::Vec2 direction);
  void keyZoom(float steps);
  // Alpha of the greyscale picture for view size `size`.
  void smoothTransition(float size);
  void UpdateTheLimit();
  void ZommingOutResettingImage();
  void handleTouch();
  void handleMouse();
  // A wheel turn zooms about the pointer, whatever else the device has. With no press under
  // way it leaves mouseGesture alone, so the next press is judged afresh.
  void wheelZoom(bool boardPress);
  void touching();
  void pannning();

  // The fade's alpha for a view size: 0 up to 21, 1 from 38.
  static float fadeAlpha(float size);

 protected:
  void start() override;
  void update() override;

 private:
  engine::Vec2 pointerWorld() const;
  engine::Vec2 screenToWorld(engine::Vec2 screen) const;
  void hideBrushIfPainting();
  engine::Object& picture() const { return ReferenceImage->object(); }
};

}  // namespace tessera
