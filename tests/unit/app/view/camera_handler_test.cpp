// SPDX-License-Identifier: Apache-2.0
#include "app/view/camera_handler.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/scene.h"

namespace tessera {
namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

// A 30 x 30 picture centred on the origin under a 1080 x 1920 camera of size 30: the picture
// is 30 of the view's 33.75 world units wide and half its 60 units high.
struct Board {
  engine::Scene scene;
  engine::Camera camera;
  engine::Input input;
  engine::Object& picture = scene.create("picture");
  engine::Object& brush = scene.create("brush");
  engine::SpriteRenderer* renderer = nullptr;
  CameraHandler* view = nullptr;

  Board() {
    camera.orthographic_size = 30;
    auto texture = std::make_shared<engine::Texture>(30, 30);
    renderer = &picture.add<engine::SpriteRenderer>(engine::Sprite::whole(texture));
    view = &picture.add<CameraHandler>();
    view->ReferenceImage = renderer;
    view->viewCamera = &camera;
    view->input = &input;
    view->brush = &brush;
    frame();  // starts the view
  }

  void frame() {
    scene.update_components();
    input.begin_frame();
  }
  // Screen pixels from the bottom-left.
  void press(Vec2 p) {
    input.press(0, p);
    frame();
  }
  void drag_to(Vec2 p) {
    input.move(p);
    frame();
  }
  Rect bounds() const { return renderer->bounds(); }
};

TEST(CameraHandler, StartTakesTheReferenceValues) {
  Board b;
  EXPECT_FLOAT_EQ(b.view->screenRatio, 1080.0f / 1920.0f);
  EXPECT_FLOAT_EQ(b.view->default_OrthSize, 30);
  EXPECT_FLOAT_EQ(b.view->minX, -15);
  EXPECT_FLOAT_EQ(b.view->maxY, 15);
  EXPECT_NEAR(b.view->xRatio, 30 / 33.75f, 1e-5f);
  EXPECT_NEAR(b.view->yRatio, 0.5f, 1e-6f);
  EXPECT_EQ(b.view->mouseGesture, MouseGesture::nothing);
}

TEST(CameraHandler, FadeFollowsTheViewSize) {
  const struct { float size, alpha; } cases[] = {{8, 0}, {21, 0}, {29.5f, 0.5f}, {38, 1}, {60, 1}};
  Board b;
  for (const auto& c : cases) {
    b.view->smoothTransition(c.size);
    EXPECT_FLOAT_EQ(b.renderer->color.a, c.alpha) << c.size;
    EXPECT_EQ(b.renderer->color.with_alpha(1), engine::Color::white());
  }
}

TEST(CameraHandler, WheelZoomIsClampedAndLeavesTheNextPressUnjudged) {
  Board b;
  b.input.move({540, 960});
  b.input.wheel(1);  // one notch: an axis of 15, times the factor 4, over the divisor 15
  b.frame();
  EXPECT_NEAR(b.camera.orthographic_size, 30 - 4.0f, 1e-5f);
  EXPECT_EQ(b.view->mouseGesture, MouseGesture::nothing) << "no press was under way";
  EXPECT_FALSE(b.view->isPanning);

  b.input.wheel(1000);
  b.frame();
  EXPECT_FLOAT_EQ(b.camera.orthographic_size, CameraHandler::kMinOrthSize);
  EXPECT_FLOAT_EQ(b.renderer->color.a, 0) << "the fade uses the clamped size";
  EXPECT_FLOAT_EQ(b.view->maxX, 15 + 22 * b.view->screenRatio * b.view->xRatio);

  b.input.wheel(-1000);
  b.frame();
  EXPECT_FLOAT_EQ(b.camera.orthographic_size, 30) << "never wider than the start";
  EXPECT_FLOAT_EQ(b.view->maxX, 15);
}

TEST(CameraHandler, WheelDuringAPressMakesItAGestureAndHidesTheBrush) {
  Board b;
  b.press({540, 960});
  b.view->mouseGesture = MouseGesture::consectiveColoring;
  b.input.wheel(-1);
  b.frame();
  EXPECT_FALSE(b.brush.active_self());
  EXPECT_EQ(b.view->mouseGesture, MouseGesture::gesture);
}

// The board point under the pointer stays under it, wherever the pointer is; the limits and
// the re-fit apply after, so near the picture's edge at the start size it is pushed back.
TEST(CameraHandler, WheelZoomsAboutThePointer) {
  const struct {
    Vec2 at;
    bool kept;
  } cases[] = {{{540, 960}, true}, {{800, 1200}, true}, {{100, 500}, true}, {{1070, 1900}, false}};
  for (const auto& c : cases) {
    for (const bool touch : {false, true}) {
      Board b;
      b.input.set_has_touch(touch);  // a touch screen besides the mouse changes nothing
      const auto board_point = [&] {
        const Vec3 w = b.camera.screen_to_world({c.at.x, c.at.y, 0});
        return Vec2{w.x - b.picture.position().x, w.y - b.picture.position().y};
      };
      const Vec2 before = board_point();
      b.input.move(c.at);
      b.input.wheel(2);
      b.frame();
      EXPECT_NEAR(b.camera.orthographic_size, 22, 1e-4f);
      const Vec2 after = board_point();
      if (c.kept) {
        EXPECT_NEAR(after.x, before.x, 1e-3f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(after.y, before.y, 1e-3f) << c.at.x << "," << c.at.y;
      }
      EXPECT_GE(b.bounds().x, b.view->minX - 1e-4f);
      EXPECT_LE(b.bounds().x + 30, b.view->maxX + 1e-4f);
      EXPECT_GE(b.bounds().y, b.view->minY - 1e-4f);
      EXPECT_LE(b.bounds().y + 30, b.view->maxY + 1e-4f);
    }
  }
}

TEST(CameraHandler, PinchZoomsAboutTheFingersMidpoint) {
  Board b;
  b.input.set_has_touch(true);
  const Vec2 mid{700, 1100};
  const auto board_point = [&] {
    const Vec3 w = b.camera.screen_to_world({mid.x, mid.y, 0});
    return Vec2{w.x - b.picture.position().x, w.y - b.picture.position().y};
  };
  const Vec2 before = board_point();
  b.input.touch_begin(1, {mid.x - 100, mid.y});
  b.input.touch_begin(2, {mid.x + 100, mid.y});
  b.frame();
  b.input.touch_move(1, {mid.x - 160, mid.y});
  b.input.touch_move(2, {mid.x + 160, mid.y});
  b.frame();
  ASSERT_FLOAT_EQ(b.camera.orthographic_size, 22);
  EXPECT_NEAR(board_point().x, before.x, 1e-3f);
  EXPECT_NEAR(board_point().y, before.y, 1e-3f);
}

TEST(CameraHandler, PinchSpreadingZoomsInAndBecomesAGesture) {
  Board b;
  b.input.set_has_touch(true);
  b.view->mouseGesture = MouseGesture::consectiveColoring;
  b.input.touch_begin(1, {400, 900});
  b.input.touch_begin(2, {600, 900});
  b.frame();
  EXPECT_FLOAT_EQ(b.camera.orthographic_size, 30) << "the first pinch frame only anchors";
  EXPECT_EQ(b.view->mouseGesture, MouseGesture::gesture);
  EXPECT_FALSE(b.brush.active_self());

  b.input.touch_move(1, {340, 900});
  b.input.touch_move(2, {660, 900});  // 120 pixels further apart: 8 units in
  b.frame();
  EXPECT_FLOAT_EQ(b.camera.orthographic_size, 22);
  b.input.touch_move(1, {0, 900});
  b.input.touch_move(2, {1000, 900});
  b.frame();
  EXPECT_FLOAT_EQ(b.camera.orthographic_size, CameraHandler::kMinOrthSize);
}

TEST(CameraHandler, ThreeTouchesDoNotPinch) {
  Board b;
  b.input.set_has_touch(true);
  b.input.touch_begin(1, {400, 900});
  b.input.touch_begin(2, {600, 900});
  b.input.touch_begin(3, {500, 300});
  b.frame();
  b.input.touch_move(2, {900, 900});
  b.frame();
  EXPECT_FLOAT_EQ(b.camera.orthographic_size, 30);
  EXPECT_EQ(b.view->mouseGesture, MouseGesture::nothing);
}

TEST(CameraHandler, AtTheStartSizeThePictureCannotMove) {
  Board b;
  b.view->mouseGesture = MouseGesture::gesture;
  b.press({540, 960});
  for (Vec2 p : {Vec2{700, 960}, Vec2{300, 700}, Vec2{540, 1500}}) b.drag_to(p);
  EXPECT_EQ(b.bounds(), (Rect{-15, -15, 30, 30}));
}

TEST(CameraHandler, PanAnchorsFirstThenMovesWithinTheLimits) {
  Board b;
  b.input.move({540, 960});
  b.input.wheel(30);  // size 22: the box grows by 8 * ratios on each side
  b.frame();
  const float size = b.camera.orthographic_size;
  const float unit = 1920 / (2 * size);  // pixels per world unit
  const float room_x = b.view->maxX - 15;
  b.view->mouseGesture = MouseGesture::nothing;  // as after a release
  b.press({540, 960});
  b.view->mouseGesture = MouseGesture::gesture;  // the board saw the press move
  b.drag_to({540 + unit, 960});                  // the first pan frame only anchors
  EXPECT_FLOAT_EQ(b.bounds().x, -15);
  b.drag_to({540 + 2 * unit, 960 + unit});
  EXPECT_NEAR(b.bounds().x, -14, 1e-4f);
  EXPECT_NEAR(b.bounds().y, -14, 1e-4f);

  // A step past the right limit is dropped whole while the other axis still moves.
  b.drag_to({540 + 2 * unit + (room_x + 1) * unit, 960});
  EXPECT_NEAR(b.bounds().x, -14, 1e-4f);
  EXPECT_NEAR(b.bounds().y, -15, 1e-4f);
  EXPECT_EQ(b.picture.position().z, 0);
}

TEST(CameraHandler, ZoomingFullyOutRefitsToTheStartRectangle) {
  Board b;
  b.input.move({540, 960});
  b.input.wheel(50);
  b.frame();
  // Into a corner, through many small steps.
  b.press({540, 960});
  b.view->mouseGesture = MouseGesture::gesture;  // the board saw the press move
  for (int i = 1; i <= 40; ++i) b.drag_to({540.0f + 20 * i, 960.0f + 30 * i});
  ASSERT_GT(b.bounds().x, -15);
  ASSERT_GT(b.bounds().y, -15);
  EXPECT_LE(b.bounds().x + 30, b.view->maxX + 1e-4f);
  EXPECT_LE(b.bounds().y + 30, b.view->maxY + 1e-4f);

  b.input.wheel(-1000);
  b.frame();
  EXPECT_NEAR(b.bounds().x, -15, 1e-4f);
  EXPECT_NEAR(b.bounds().y, -15, 1e-4f);
  EXPECT_FLOAT_EQ(b.view->minX, -15);
  EXPECT_FLOAT_EQ(b.view->maxY, 15);
}

// Presses are the UI's while a control is selected or the board says no; the wheel is the
// board's unless the board says no (it is over the UI, or a panel shows).
TEST(CameraHandler, PressesAndWheelTurnsGoWhereTheBoardLetsThem) {
  const struct {
    const char* what;
    bool selected, takesPress, takesWheel;
    bool pans, zooms;
  } cases[] = {
      {"free", false, true, true, true, true},
      {"a control selected", true, true, true, false, true},
      {"a press on the UI", false, false, true, false, true},
      {"the wheel over the UI", false, true, false, true, false},
  };
  for (const auto& c : cases) {
    Board b;
    b.view->controlSelected = [&] { return c.selected; };
    b.view->takesPress = [&] { return c.takesPress; };
    b.view->takesWheel = [&] { return c.takesWheel; };
    b.input.move({540, 960});
    b.input.wheel(10);
    b.frame();
    EXPECT_EQ(b.camera.orthographic_size < 30, c.zooms) << c.what;
    EXPECT_EQ(b.view->mouseGesture, MouseGesture::nothing) << c.what;
    b.view->ZommingOutResettingImage();
    b.view->zoomingCamera(150);  // zoomed in, so that a pan has room
    const Vec3 start = b.picture.position();
    b.press({540, 960});
    b.view->mouseGesture = MouseGesture::gesture;  // as the board judges a moving press
    for (Vec2 p : {Vec2{560, 960}, Vec2{600, 1000}, Vec2{640, 1040}}) b.drag_to(p);
    EXPECT_EQ(b.picture.position() != start, c.pans) << c.what;

    b.input.set_has_touch(true);  // and no pinch for a press the board does not take
    b.input.release(0, {640, 1040});
    b.frame();
    const float size = b.camera.orthographic_size;
    b.input.touch_begin(1, {400, 900});
    b.input.touch_begin(2, {600, 900});
    b.frame();
    b.input.touch_move(1, {450, 900});  // closing the fingers zooms out
    b.input.touch_move(2, {550, 900});
    b.frame();
    EXPECT_EQ(b.camera.orthographic_size > size, c.pans) << c.what;
  }
}

}  // namespace
}  // namespace tessera
