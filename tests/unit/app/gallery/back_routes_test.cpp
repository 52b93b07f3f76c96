// SPDX-License-Identifier: Apache-2.0
// Every way back from the picture list: the back button and the back key, from the list, from
// the live camera and from a preview, and the key while a panel is open.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/unit/app/gallery/gallery_rig.h"

namespace tessera {
namespace {

using testing::GalleryRig;

// Drives the gallery screen through a GalleryRig and checks where each way back leads and when the
// camera view appears. Each test sets the mode, pictures and camera fields first and calls open()
// afterwards, since building and starting the screen reads them. Presses then go in through taps
// or the back key, and the outcome is read from the current screen, the shown objects, the click
// count and the camera's log. The rig resets GlobalValues when it is made and destroyed, so a test
// may change those globals freely, but only after its rig exists.
enum class Start { List, CameraOpened, Preview };
enum class Press { Button, Key };

struct Route {
  const char* name;
  bool camera;
  int pictures;
  Start start;
  Press press;
  const char* screen;  // the screen opened; "" stays
  // What shows after it when the screen stays: the camera view, the grid, the camera button,
  // the hint (galleryObject).
  bool cameraView = false, grid = false, newPicture = false, hint = false;
};

// GoogleTest finds this overload by argument lookup and prints the route's name on a failure,
// where it would otherwise dump the struct's bytes.
void PrintTo(const Route& r, std::ostream* os) {
  *os << r.name;
}

class BackRoutes : public ::testing::TestWithParam<Route> {};

TEST_P(BackRoutes, OpenTheScreenOrTheViewThePartSays) {
  const Route& r = GetParam();
  GalleryRig rig;
  // Must be set before open(), because makeCamera reads it while the screen is built. The other
  // starts get the camera of a build without support, whose state stays None.
  rig.fakeCamera = r.start == Start::Preview;
  if (r.camera)
    rig.camera(r.pictures);
  else
    rig.catalogue(0);
  rig.open();
  if (r.start != Start::List) rig.tap(GalleryRig::kNewPicture);
  ASSERT_EQ(rig.shown(GalleryRig::kCameraView), r.start != Start::List);
  if (r.start == Start::Preview) rig.fake->current = CameraControl::State::Previewing;

  // Counted after the tap that opened the camera, because that tap clicks too.
  const int clicks = rig.clicks();
  if (r.press == Press::Button)
    rig.tap(GalleryRig::kBack);
  else
    rig.backKey();
  // A screen asked for is built at the end of a later frame, so left() would still be "" right
  // after the press.
  rig.frames(2);
  EXPECT_EQ(rig.clicks() - clicks, r.press == Press::Button ? 1 : 0) << "only the button clicks";
  EXPECT_EQ(rig.left(), r.screen);
  // Tests the first character: "" is false and goes on to the checks below. They look up objects
  // of the gallery, which is gone once another screen has opened.
  if (*r.screen) return;
  EXPECT_EQ(rig.shown(GalleryRig::kCameraView), r.cameraView);
  EXPECT_EQ(rig.shown(GalleryRig::kGrid), r.grid);
  EXPECT_EQ(rig.shown(GalleryRig::kNewPictureHolder), r.newPicture);
  EXPECT_EQ(rig.shown(GalleryRig::kHint), r.hint);
  // The rig's fake pointer is set only when the fake camera was made, which here means the Preview
  // start alone.
  if (r.start == Start::Preview) {
    EXPECT_EQ(rig.fake->calls.back(), "start") << "back to the live camera";
  } else {
    EXPECT_EQ(rig.lm().cameraController->state(), CameraControl::State::None) << "stopped";
  }
}

constexpr Start kList = Start::List, kOpened = Start::CameraOpened, kPreview = Start::Preview;
constexpr Press kButton = Press::Button, kKey = Press::Key;

// The four trailing flags default to false and are left out where another screen opens.
// LiveCameraWithPicturesButton reads: camera mode, 2 pictures, camera opened, button pressed, ""
// for staying, then camera view hidden and grid, camera button and hint shown. The key from the
// same start expects no hint, so the two presses need separate rows.
INSTANTIATE_TEST_SUITE_P(
    Table, BackRoutes,
    ::testing::Values(
        Route{"CatalogueButton", false, 0, kList, kButton, "Category"},
        Route{"CatalogueKey", false, 0, kList, kKey, "Category"},
        Route{"CameraListButton", true, 2, kList, kButton, "Home"},
        Route{"CameraListKey", true, 2, kList, kKey, "Home"},
        Route{"LiveCameraWithoutPicturesButton", true, 0, kOpened, kButton, "", false, true, true,
              false},
        Route{"LiveCameraWithoutPicturesKey", true, 0, kOpened, kKey, "", false, true, true, false},
        Route{"LiveCameraWithPicturesButton", true, 2, kOpened, kButton, "", false, true, true,
              true},
        Route{"LiveCameraWithPicturesKey", true, 2, kOpened, kKey, "", false, true, true, false},
        Route{"PreviewButton", true, 2, kPreview, kButton, "", true, false, false, false},
        Route{"PreviewKey", true, 0, kPreview, kKey, "", true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackKey, ClosesAnOpenPanelFirstAndTheScreenStays) {
  for (const char* panel : {GalleryRig::kRating, GalleryRig::kDelete}) {
    SCOPED_TRACE(panel);
    GalleryRig rig;
    rig.catalogue(0);
    // Compared as std::string so that the characters decide, not the addresses of the two
    // literals.
    const bool rating = std::string(panel) == GalleryRig::kRating;
    if (rating) GlobalValues::numberofScreenOpen = 2;  // this start is the third
    rig.open();
    // The rating panel opens by itself at the start; the delete panel has to be asked for once the
    // screen runs.
    if (!rating) rig.lm().openDeletePanel();
    // 0.4 s is 24 frames, enough for the panel to finish opening before the key is pressed.
    rig.seconds(0.4f);
    ASSERT_TRUE(rig.shown(panel));
    rig.backKey();
    EXPECT_TRUE(rig.shown(panel)) << "visible while it shrinks";
    rig.seconds(0.3f);
    EXPECT_FALSE(rig.shown(panel));
    EXPECT_EQ(rig.left(), "");
    rig.backKey();
    rig.frames(2);
    EXPECT_EQ(rig.left(), "Category") << "with no panel open the key goes back";
  }
}

TEST(Camera, NoPicturesSaysWhatToDoAndOffersTheCamera) {
  GalleryRig rig;
  rig.camera(0);
  rig.open();
  EXPECT_FALSE(rig.shown(GalleryRig::kCameraView)) << "the camera does not open unasked";
  EXPECT_TRUE(rig.shown(GalleryRig::kEmpty));
  EXPECT_FALSE(rig.shown(GalleryRig::kHint));
  EXPECT_EQ(rig.lm().cameraController->state(), CameraControl::State::None);
  rig.tap(GalleryRig::kOpenCamera);
  EXPECT_TRUE(rig.shown(GalleryRig::kCameraView));
  EXPECT_FALSE(rig.shown(GalleryRig::kEmpty));
  // The view opens even though nothing can be captured, so the state stays None and the message
  // below takes the picture's place.
  EXPECT_EQ(rig.lm().cameraController->state(), CameraControl::State::None)
      << "no camera: nothing is being captured";
  const auto* message = rig.find("Canvas/Content/CameraView/Unavailable/Message");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->get<engine::Text>()->text, "Taking pictures is not available yet");
  rig.backKey();
  rig.frames(2);
  EXPECT_EQ(rig.left(), "") << "back to the list, which still says what to do";
  EXPECT_TRUE(rig.shown(GalleryRig::kEmpty));
  // With pictures there is nothing to say; nor in a category's list.
  GalleryRig some;
  some.camera(2);
  some.open();
  EXPECT_FALSE(some.shown(GalleryRig::kEmpty));
  GalleryRig catalogue;
  catalogue.catalogue(0);
  catalogue.open();
  EXPECT_FALSE(catalogue.shown(GalleryRig::kEmpty));
}

TEST(Camera, EveryOpeningOfTheCameraSwitchesOnceWithTwoDevices) {
  for (int pictures : {0, 2}) {
    SCOPED_TRACE(pictures);
    GalleryRig rig;
    rig.fakeCamera = true;
    // Copied into the fake when the screen builds it, so a change after open() would not reach
    // deviceCount().
    rig.devices = 2;
    rig.camera(pictures);
    rig.open();
    EXPECT_TRUE(rig.fake->calls.empty()) << "the list shows first";
    rig.tap(GalleryRig::kNewPicture);
    // The whole log is compared, which fixes the order, start before switch, and rules out a
    // second switch.
    EXPECT_EQ(rig.fake->calls, (std::vector<std::string>{"start", "switch"}));
  }
  GalleryRig one;
  one.fakeCamera = true;
  one.devices = 1;
  one.camera(0);
  one.open();
  // This camera is opened from the empty list's own button, the other way in besides the camera
  // button.
  one.tap(GalleryRig::kOpenCamera);
  EXPECT_EQ(one.fake->calls, (std::vector<std::string>{"start"})) << "one device: no switch";
}

TEST(Camera, TheCameraButtonBelongsToCameraModeOnly) {
  GalleryRig catalogue;
  catalogue.catalogue(2);
  catalogue.open();
  EXPECT_FALSE(catalogue.shown(GalleryRig::kNewPictureHolder));
  EXPECT_EQ(catalogue.at("Canvas/TopBar/Title").get<engine::Text>()->text, "Characters");

  GalleryRig camera;
  camera.camera(1);
  camera.open();
  EXPECT_TRUE(camera.shown(GalleryRig::kNewPictureHolder));
  EXPECT_FALSE(camera.shown(GalleryRig::kCameraView));
  EXPECT_EQ(camera.at("Canvas/TopBar/Title").get<engine::Text>()->text, "My pictures");
  const int clicks = camera.clicks();
  camera.tap(GalleryRig::kNewPicture);
  EXPECT_EQ(camera.clicks() - clicks, 1);
  EXPECT_TRUE(camera.shown(GalleryRig::kCameraView));
  EXPECT_FALSE(camera.shown(GalleryRig::kGrid));
  EXPECT_FALSE(camera.shown(GalleryRig::kNewPictureHolder));
  EXPECT_FALSE(camera.shown(GalleryRig::kHint));
}

}  // namespace
}  // namespace tessera
