// SPDX-License-Identifier: Apache-2.0
#include "app/view/camera_handler.h"

#include <algorithm>

namespace tessera {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

// Runs the board view frame by frame: update() sends an accepted press to the touch or mouse
// handler and then applies the wheel. Pinch, wheel and key zooms all end in zoomingCamera(), which
// sets the camera size, derives the fade and the pan limits from it, shifts the picture to hold
// the anchor, and finally pushes it back inside the limits. Panning moves the picture and leaves
// the camera alone. start() must run first, at the unzoomed size, because the limits are measured
// against the bounds, size and ratios stored there.
float CameraHandler::fadeAlpha(float size) {
  // A linear ramp: size 29.5 gives 8.5 / 17 = 0.5.
  return std::clamp((size - kFadeStart) / kFadeBand, 0.0f, 1.0f);
}

void CameraHandler::start() {
  if (!viewCamera || !ReferenceImage) return;
  // The viewport's shape: the window's in portrait, the card's frame beside a side column.
  const engine::Vec2 view{viewCamera->screen_size.x * viewCamera->viewport.w,
                          viewCamera->screen_size.y * viewCamera->viewport.h};
  screenRatio = view.x / std::max(view.y, 1.0f);
  CameraInitialization();
}

void CameraHandler::CameraInitialization() {
  // These values are the baseline for UpdateTheLimit() and the zoom-out bound, so calling this
  // while zoomed in would make that closer view the new widest one.
  default_OrthSize = viewCamera->orthographic_size;
  const Rect b = ReferenceImage->bounds();
  minX = default_minX = b.x;
  minY = default_minY = b.y;
  maxX = default_maxX = b.x + b.w;
  maxY = default_maxY = b.y + b.h;
  // The share of the viewport's width that the picture spans at the starting size; yRatio is the
  // same for the height.
  xRatio = viewCamera->world_to_viewport({maxX, minY, 0}).x -
           viewCamera->world_to_viewport({minX, minY, 0}).x;
  yRatio = viewCamera->world_to_viewport({maxX, maxY, 0}).y -
           viewCamera->world_to_viewport({maxX, minY, 0}).y;
}

void CameraHandler::update() {
  if (!viewCamera || !ReferenceImage || !input) return;
  const bool press = !(controlSelected && controlSelected()) && (!takesPress || takesPress());
  if (press) {
    if (input->has_touch())
      handleTouch();
    else
      handleMouse();
  }
  // Outside the press test, so the wheel still zooms when the press is refused, and after the
  // handlers, so its reset of isPanning holds until the next frame.
  if (!takesWheel || takesWheel()) wheelZoom(press);
}

void CameraHandler::hideBrushIfPainting() {
  if (mouseGesture == MouseGesture::consectiveColoring && brush) brush->set_active(false);
}

void CameraHandler::handleTouch() {
  if (input->touch_count() == 2) {
    hideBrushIfPainting();
    mouseGesture = MouseGesture::gesture;
    touching();
    isPanning = false;
  } else if (mouseGesture == MouseGesture::gesture) {
    // The gesture outlasts the pinch, so a finger left on the screen goes on to pan.
    pannning();
    isPanning = true;
  } else {
    isPanning = false;
  }
}

void CameraHandler::handleMouse() {
  if (mouseGesture == MouseGesture::gesture) {
    pannning();
    isPanning = true;
  } else {
    isPanning = false;
  }
}

void CameraHandler::wheelZoom(bool boardPress) {
  const float axis = input->wheel_delta() * kWheelAxisPerNotch;
  if (axis == 0) return;
  // A turn during a press on the board makes that press a gesture, as a pinch would; a turn
  // between presses must not swallow the next one.
  if (boardPress && input->mouse_held(0)) {
    hideBrushIfPainting();
    mouseGesture = MouseGesture::gesture;
  }
  zoomingCamera(axis * kWheelFactor, input->mouse_position());
  // The new size changes the pointer's world position, so the next pan frame must anchor again or
  // the picture would jump.
  isPanning = false;
}

void CameraHandler::touching() {
  const auto t0 = input->touch(0), t1 = input->touch(1);
  if (!t0 || !t1) return;
  const Vec3 p0{t0->position.x, t0->position.y, 0}, p1{t1->position.x, t1->position.y, 0};
  // When a finger lands, both old positions are reset, which makes this frame's offset 0 instead
  // of a leap from an earlier pinch.
  if (t0->phase == engine::TouchPhase::Began || t1->phase == engine::TouchPhase::Began) {
    LastFinger1Pos = p0;
    LastFinger2Pos = p1;
  }
  const auto distance = [](Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); };
  // Positive when the fingers spread, which closes in: from 200 to 230 pixels apart is 30, and 30
  // / 15 takes 2 off the view size.
  const float offset = distance(p0, p1) - distance(LastFinger1Pos, LastFinger2Pos);
  zoomingCamera(offset, {(p0.x + p1.x) / 2, (p0.y + p1.y) / 2});
  LastFinger1Pos = p0;
  LastFinger2Pos = p1;
}

void CameraHandler::zoomingCamera(float offset) {
  const Vec3 middle = viewCamera->viewport_to_screen({0.5f, 0.5f, 0});
  zoomingCamera(offset, middle.xy());
}

void CameraHandler::zoomingCamera(float offset, Vec2 anchor) {
  const Vec2 before = screenToWorld(anchor);
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow.
  const float size = std::clamp(viewCamera->orthographic_size - offset / kPinchDivisor,
                                kMinOrthSize, std::max(default_OrthSize, kMinOrthSize));
  viewCamera->orthographic_size = size;
  smoothTransition(size);
  UpdateTheLimit();
  // The world point under the anchor moved with the size; the picture follows it, so the
  // board point under the anchor stays put.
  const Vec2 d = screenToWorld(anchor) - before;
  engine::Object& p = picture();
  const Vec3 pos = p.position();
  p.set_position({pos.x + d.x, pos.y + d.y, pos.z});
  ZommingOutResettingImage();
}

void CameraHandler::keyPan(Vec2 direction) {
  if (!viewCamera || !ReferenceImage) return;
  // The view moving one way is the picture moving the other.
  const float step = 2 * viewCamera->orthographic_size * kKeyPanStep;
  engine::Object& p = picture();
  const Vec3 pos = p.position();
  p.set_position({pos.x - direction.x * step, pos.y - direction.y * step, pos.z});
  ZommingOutResettingImage();
}

void CameraHandler::keyZoom(float steps) {
  if (!viewCamera || !ReferenceImage) return;
  zoomingCamera(steps * kWheelAxisPerNotch * kWheelFactor);
}

void CameraHandler::smoothTransition(float size) {
  if (ReferenceImage) ReferenceImage->color = {1, 1, 1, fadeAlpha(size)};
}

void CameraHandler::UpdateTheLimit() {
  // Zero at the starting size, where the limits equal the starting bounds. With a start of 38, a
  // size of 28 and a yRatio of 0.9, the limits move out by 10 * 0.9 = 9 at the top and at the
  // bottom.
  const float d = default_OrthSize - viewCamera->orthographic_size;
  const float cx = d * screenRatio * xRatio;
  const float cy = d * yRatio;
  minX = default_minX - cx;
  maxX = default_maxX + cx;
  minY = default_minY - cy;
  maxY = default_maxY + cy;
}

void CameraHandler::ZommingOutResettingImage() {
  engine::Object& p = picture();
  const auto nudge = [&](float dx, float dy) {
    Vec3 pos = p.position();
    p.set_position({pos.x + dx, pos.y + dy, pos.z});
  };
  // Bounds are read again before each test because the nudge before it may have moved the picture.
  Rect b = ReferenceImage->bounds();
  if (b.x < minX) nudge(minX - b.x, 0);
  b = ReferenceImage->bounds();
  if (b.x + b.w > maxX) nudge(-(b.x + b.w - maxX), 0);
  b = ReferenceImage->bounds();
  if (b.y < minY) nudge(0, minY - b.y);
  b = ReferenceImage->bounds();
  if (b.y + b.h > maxY) nudge(0, -(b.y + b.h - maxY));
}

Vec2 CameraHandler::screenToWorld(Vec2 screen) const {
  return viewCamera->screen_to_world({screen.x, screen.y, kPointerDepth}).xy();
}

Vec2 CameraHandler::pointerWorld() const {
  return screenToWorld(input->mouse_position());
}

void CameraHandler::pannning() {
  if (input->mouse_down(0)) lastMouseWorldPos = pointerWorld();
  if (!input->mouse_held(0)) return;
  const Vec2 here = pointerWorld();
  if (!isPanning) {
    lastMouseWorldPos = here;  // the first pan frame only anchors
    return;
  }
  const Vec2 d = here - lastMouseWorldPos;
  engine::Object& p = picture();
  // A step that would pass a limit is dropped whole; each axis is judged on its own.
  Rect b = ReferenceImage->bounds();
  if ((d.x < 0 && minX <= b.x + d.x) || (d.x > 0 && maxX >= b.x + b.w + d.x)) {
    const Vec3 pos = p.position();
    p.set_position({pos.x + d.x, pos.y, 0});
  }
  b = ReferenceImage->bounds();
  if ((d.y < 0 && minY <= b.y + d.y) || (d.y > 0 && maxY >= b.y + b.h + d.y)) {
    const Vec3 pos = p.position();
    p.set_position({pos.x, pos.y + d.y, 0});
  }
  // Updated even when a step was dropped, so the picture follows at once when the pointer turns
  // back from a limit.
  lastMouseWorldPos = here;
}

}  // namespace tessera
