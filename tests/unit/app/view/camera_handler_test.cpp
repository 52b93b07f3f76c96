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

TEST(CameraHandler, WheelZoomIsClampedAndSetsGesture) {
  Board b;
  b.input.wheel(1);  // one notch: an axis of 15, times the factor 4, over the divisor 15
  b.frame();
  EXPECT_NEAR(b.camera.orthographic_size, 30 - 4.0f, 1e-5f);
  EXPECT_EQ(b.view->mouseGesture, MouseGesture::gesture);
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

TEST(CameraHandler, WheelDuringHoldToPaintHidesTheBrush) {
  Board b;
  b.view->mouseGesture = MouseGesture::consectiveColoring;
  b.input.wheel(-1);
  b.frame();
  EXPECT_FALSE(b.brush.active_self());
  EXPECT_EQ(b.view->mouseGesture, MouseGesture::gesture);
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
  b.input.wheel(50);
  b.frame();
  // Into a corner, through many small steps.
  b.press({540, 960});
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

TEST(CameraHandler, IgnoresThePointerWhileAControlIsSelected) {
  Board b;
  bool selected = true;
  b.view->controlSelected = [&] { return selected; };
  b.input.wheel(10);
  b.frame();
  EXPECT_FLOAT_EQ(b.camera.orthographic_size, 30);
  EXPECT_EQ(b.view->mouseGesture, MouseGesture::nothing);
  selected = false;
  b.input.wheel(10);
  b.frame();
  EXPECT_LT(b.camera.orthographic_size, 30);
}

}  // namespace
}  // namespace tessera
