// SPDX-License-Identifier: Apache-2.0
// The capture controller on the picture list, driven through its controls: starting and the
// live picture, the message without a camera, freezing and resizing, switching devices,
// dropped photos, and accepting (file numbers, files, lists, failures, fewer colours).
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/board/board_colors.h"
#include "app/capture/colour_stops.h"
#include "app/capture/pixelation.h"
#include "tests/unit/app/capture/capture_rig.h"

namespace tessera {
namespace {

using testing::CaptureRig;
using testing::labelledFrame;
using State = CameraControl::State;

// The grey picture of side p that a frame gives, as drawn pixel by pixel from the square.
std::vector<uint8_t> expectedGrey(const std::shared_ptr<engine::Texture>& frame, int rotation,
                                  int p) {
  // Works out the picture without the controller's own drawing, so a test compares two separate
  // results. Values are appended row by row, the order greys uses too, so the two vectors line up
  // element by element.
  const CameraSquare square(frame, rotation);
  std::vector<uint8_t> out;
  for (int y = 0; y < p; ++y)
    for (int x = 0; x < p; ++x) {
      const engine::Color c =
          square.at(sampleIndex(x, square.size(), p), sampleIndex(y, square.size(), p));
      out.push_back(engine::to_byte(luma(c)));
    }
  return out;
}

// Takes the red channel as the grey value, which is enough for a picture whose three channels are
// equal.
std::vector<uint8_t> greys(const engine::Texture& t) {
  std::vector<uint8_t> out;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) out.push_back(engine::to_byte(t.get_pixel(x, y).r));
  return out;
}

// Colours are rounded before they are keyed, so two samples that differ by less than the rounding
// step can count as one colour. The result may therefore be lower than the number of raw colours
// in the texture.
std::size_t boardColours(const engine::Texture& t) {
  std::set<int> keys;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) keys.insert(colorKey(roundColor(t.get_pixel(x, y))));
  return keys.size();
}

// Opens the camera, lets one frame arrive, freezes it and accepts it.
void capture(CaptureRig& rig, const std::shared_ptr<engine::Texture>& frame) {
  // The frame has to come first: the take button is hidden until the camera has sent one, and tap
  // fails on a hidden control.
  rig.deliver(frame);
  rig.tap(CaptureRig::kTake);
  rig.tap(CaptureRig::kAccept);
  rig.frames(2);
}

// The same with the colour slider at "all": every sampled colour kept.
void captureAll(CaptureRig& rig, const std::shared_ptr<engine::Texture>& frame) {
  rig.deliver(frame);
  rig.tap(CaptureRig::kTake);
  // The slider belongs to the preview's controls, so it is moved between taking and accepting.
  // Fraction 0 is the first stop, which switches the reduction off.
  rig.slide(CaptureRig::kColourSlider, 0);
  rig.tap(CaptureRig::kAccept);
  rig.frames(2);
}

TEST(Capture, OpensOnTheDefaultCameraAtHalfSizeAndShowsEachFrameInGrey) {
  CaptureRig rig;
  rig.open();
  CameraController& c = rig.controller();
  EXPECT_TRUE(rig.shown(CaptureRig::kView)) << "no pictures yet: straight into the camera";
  EXPECT_EQ(c.state(), State::Capturing);
  EXPECT_EQ(rig.camera.log, (std::vector<std::string>{"play "})) << "the default device";
  EXPECT_EQ(rig.feed().requested_fps(), 24);
  EXPECT_FALSE(rig.shown(CaptureRig::kSwitch)) << "one camera: nothing to switch to";
  // The slider spans sides 50 to 100, so the middle gives 50 + 0.5 * 50 = 75, the width and the
  // size text expected further down.
  EXPECT_EQ(c.difficultySlider->value(), 0.5f);
  EXPECT_TRUE(rig.shown(CaptureRig::kMessage));
  EXPECT_EQ(c.messageText->text, CameraController::kWaiting);

  const auto frame = labelledFrame(64, 48, 7);
  rig.deliver(frame);
  EXPECT_FALSE(rig.shown(CaptureRig::kMessage));
  ASSERT_TRUE(c.displayTexture);
  EXPECT_EQ(c.displayTexture->width(), 75);
  EXPECT_EQ(c.displayTexture->format(), engine::PixelFormat::RGB24);
  EXPECT_EQ(c.cameraImage->texture, c.displayTexture);
  // The square's side is the shorter side of the 64 x 48 frame. Drawing 75 samples from 48 source
  // pixels must repeat some of them, so this case covers enlarging.
  EXPECT_EQ(c.textureSize, 48);
  EXPECT_EQ(greys(*c.displayTexture), expectedGrey(frame, 0, 75));
  EXPECT_EQ(c.sizeText->text, "75 x 75");

  // A turned frame is read upright; no new frame, no rebuild.
  const auto turned = labelledFrame(50, 60, 1);
  // The same rotation goes to the feed and to expectedGrey. The frame is not square and its pixels
  // are labelled, so a picture read without turning it would not match.
  rig.deliver(turned, 90);
  EXPECT_EQ(greys(*c.displayTexture), expectedGrey(turned, 90, 75));
  // The revision stands for the texture's content here: three frames without a delivery must leave
  // it alone, which shows that the redraw is tied to a new camera frame and not to every engine
  // frame.
  const uint64_t revision = c.displayTexture->revision();
  rig.frames(3);
  EXPECT_EQ(c.displayTexture->revision(), revision);
}

TEST(Capture, WithoutACameraSaysSoAndFreezesNothing) {
  // The rig's default argument is one camera, so having none takes an explicitly empty list.
  CaptureRig rig(std::vector<std::string>{});
  rig.open();
  CameraController& c = rig.controller();
  EXPECT_TRUE(rig.shown(CaptureRig::kMessage));
  EXPECT_EQ(c.messageText->text, std::string("No camera found. Drop a photo here."));
  EXPECT_FALSE(rig.shown("Canvas/Content/CameraView/Card/ImageParent/CameraImage"));
  EXPECT_FALSE(rig.shown(CaptureRig::kTake)) << "nothing to take";
  EXPECT_EQ(c.state(), State::None) << "nothing to capture";
  // Called directly because the button is hidden and tap would fail. Both calls must cope with
  // having no picture: Preview leaves the state at None, and Process writes no file and does not
  // load the board.
  c.Preview();
  EXPECT_EQ(c.state(), State::None) << "nothing to preview";
  c.Process();
  rig.frames(2);
  EXPECT_TRUE(rig.storage.files.empty());
  EXPECT_EQ(rig.loads["Main"], 0);

  // The camera view was opened from the list, so back closes the view first and stays on the same
  // screen; the Home count remains 0.
  rig.tap(CaptureRig::kBack);
  rig.frames(2);
  EXPECT_FALSE(rig.shown("Canvas/Content/CameraView")) << "back to the list";
  EXPECT_TRUE(rig.shown("Canvas/Content/Empty")) << "which says what to do";
  EXPECT_EQ(rig.loads["Home"], 0);
}

TEST(Capture, ACameraThatDoesNotStartIsNamedAsSuch) {
  CaptureRig rig;
  // The device is listed but refuses to start. Unlike the case with no device at all, the state is
  // still Capturing, and Preview changes nothing because no frame has arrived.
  rig.camera.opens = false;
  rig.open();
  EXPECT_EQ(rig.controller().messageText->text, CameraController::kCameraFailed);
  rig.controller().Preview();
  EXPECT_EQ(rig.controller().state(), State::Capturing);
}

TEST(Capture, PreviewFreezesTheFrameAndTheSliderResizesItWithoutTheCamera) {
  CaptureRig rig;
  rig.open();
  CameraController& c = rig.controller();
  EXPECT_FALSE(rig.shown(CaptureRig::kTake));
  // Goes round the hidden button to check that the controller itself refuses to freeze without a
  // frame.
  c.Preview();
  EXPECT_EQ(c.state(), State::Capturing) << "no frame yet: nothing to freeze";

  const auto frame = labelledFrame(200, 150, 2);
  rig.deliver(frame);
  rig.tap(CaptureRig::kTake);
  EXPECT_EQ(c.state(), State::Previewing);
  // Freezing stops the feed, so every later resize has to come from the frame the controller kept.
  EXPECT_EQ(rig.camera.log.back(), "stop");
  EXPECT_FALSE(rig.feed().is_playing());
  EXPECT_TRUE(rig.shown("Canvas/Content/CameraView/Previewing"));
  EXPECT_FALSE(rig.shown("Canvas/Content/CameraView/Capturing"));

  // The kept square is 150 pixels wide, so 100 and then 50 both shrink it. The second comparison
  // is made against the original frame again: resizing must sample that frame, not the 100 pixel
  // picture drawn just before.
  rig.slide(CaptureRig::kSizeSlider, 1);
  EXPECT_EQ(c.PictureSize(), 100);
  EXPECT_EQ(c.displayTexture->width(), 100);
  EXPECT_EQ(greys(*c.displayTexture), expectedGrey(frame, 0, 100));
  EXPECT_EQ(c.sizeText->text, "100 x 100");
  rig.slide(CaptureRig::kSizeSlider, 0);
  EXPECT_EQ(greys(*c.displayTexture), expectedGrey(frame, 0, 50));

  // Back from the preview: the live camera again, at half size.
  rig.tap(CaptureRig::kBack);
  EXPECT_EQ(c.state(), State::Capturing);
  EXPECT_TRUE(rig.feed().is_playing());
  // Leaving the preview discards the size chosen there: the slider was at 0 and returns to the
  // middle, which makes the picture 75 wide again.
  EXPECT_EQ(c.difficultySlider->value(), 0.5f);
  EXPECT_EQ(c.displayTexture->width(), 75);
  EXPECT_TRUE(rig.shown(CaptureRig::kMessage)) << "until the restarted camera sends a frame";
  rig.deliver(labelledFrame(80, 80));
  rig.tap(CaptureRig::kTake);
  rig.tap(CaptureRig::kRetake);
  EXPECT_EQ(c.state(), State::Capturing) << "retake does what back does";
}

TEST(Capture, SwitchingAlternatesBetweenTheFirstTwoOfThreeCameras) {
  CaptureRig rig({"Front", "Back", "Desk"});
  rig.open();
  // The list switches once after every start when there are two or more.
  EXPECT_EQ(rig.camera.log, (std::vector<std::string>{"play ", "stop", "play Back"}));
  ASSERT_TRUE(rig.shown(CaptureRig::kSwitch));
  // The start left Back playing, so three taps give Front, Back, Front and end on index 0. Desk is
  // never reached, and each change stops the running feed before the next one plays.
  for (int i = 0; i < 3; ++i) rig.tap(CaptureRig::kSwitch);
  EXPECT_EQ(rig.camera.log,
            (std::vector<std::string>{"play ", "stop", "play Back", "stop", "play Front", "stop",
                                      "play Back", "stop", "play Front"}));
  EXPECT_EQ(rig.controller().deviceIndex, 0);

  // A stopped feed does not switch.
  rig.deliver(labelledFrame(60, 60));
  rig.tap(CaptureRig::kTake);
  const auto before = rig.camera.log.size();
  // The switch button is hidden in the preview, so the method is called directly. An unchanged log
  // length means that it neither stopped nor started a device.
  rig.controller().SwitchCamera();
  EXPECT_EQ(rig.camera.log.size(), before);
}

// A camera that stops by itself while capturing is not left frozen on its last frame: the view
// says so and offers the other camera where there is one, else going back.
TEST(Capture, ACameraThatStopsSaysSoAndOffersToSwitchOrGoBack) {
  {
    // Each half has its own scope because the rigs share the static GlobalValues, which the
    // constructor and the destructor reset; the first rig must be gone before the second is built.
    CaptureRig rig({"Front", "Back"});
    rig.open();
    CameraController& c = rig.controller();
    rig.deliver(labelledFrame(60, 60));
    ASSERT_FALSE(rig.shown(CaptureRig::kMessage));
    // The feed ends without the controller asking for it, and one engine frame is enough for the
    // controller to notice.
    rig.feed().die();
    rig.frame();
    EXPECT_TRUE(rig.shown(CaptureRig::kMessage));
    EXPECT_EQ(c.messageText->text, CameraController::kCameraStopped);
    EXPECT_FALSE(rig.shown("Canvas/Content/CameraView/Card/ImageParent/CameraImage"));
    EXPECT_FALSE(rig.shown(CaptureRig::kTake)) << "nothing live to take";
    ASSERT_TRUE(rig.shown(CaptureRig::kSwitch));

    // With two cameras the start has already moved on to Back, so the first tap leads to Front.
    // The message then changes from stopped to waiting until the new device delivers.
    rig.tap(CaptureRig::kSwitch);
    EXPECT_EQ(rig.camera.log.back(), "play Front");
    EXPECT_EQ(c.messageText->text, CameraController::kWaiting);
    rig.deliver(labelledFrame(60, 60, 2));
    EXPECT_FALSE(rig.shown(CaptureRig::kMessage)) << "the other camera's picture";
  }
  {
    // With a single device the switch button stays hidden, so the message has to name going back
    // as the way out.
    CaptureRig rig;
    rig.open();
    rig.deliver(labelledFrame(60, 60));
    rig.feed().die();
    rig.frame();
    EXPECT_EQ(rig.controller().messageText->text, CameraController::kCameraStoppedGoBack);
    EXPECT_FALSE(rig.shown(CaptureRig::kSwitch)) << "no other camera";
    rig.tap(CaptureRig::kBack);
    rig.frames(2);
    EXPECT_FALSE(rig.shown("Canvas/Content/CameraView")) << "back leaves as it always does";
    EXPECT_TRUE(rig.shown("Canvas/Content/Empty")) << "to the list, which says what to do";
  }
}

TEST(Capture, TwoPicturesFromCounterSevenAreSevenAndEight) {
  CaptureRig rig;
  rig.prefs.values[std::string(prefs::kCounter)] = 7;
  rig.open();
  captureAll(rig, labelledFrame(120, 90, 4));
  EXPECT_EQ(rig.loads["Main"], 1);
  EXPECT_EQ(rig.camera.feed(), nullptr) << "leaving the list released the camera";
  // The picture takes the counter's value, 7, and the stored counter moves on to 8 for the next
  // one. The track list holds file numbers, whereas currentModel is a position in the list, hence
  // 0.
  EXPECT_EQ(GlobalValues::cameraListTrack, (std::vector<int32_t>{7}));
  EXPECT_EQ(GlobalValues::cameraList.size(), 1u);
  EXPECT_EQ(GlobalValues::currentModel, 0);
  EXPECT_EQ(GlobalValues::selectedCameraModelIndex, 0);
  EXPECT_EQ(rig.prefs.values.at(std::string(prefs::kCounter)), 8);

  const engine::Texture colour = rig.image(files::cameraColor(7));
  const engine::Texture grey = rig.image(files::cameraGreyscale(7));
  EXPECT_EQ(colour.format(), engine::PixelFormat::RGBA32);
  EXPECT_EQ(grey.format(), engine::PixelFormat::RGB24);
  EXPECT_EQ(colour.width(), 75);
  EXPECT_EQ(grey.height(), 75);
  const auto frame = labelledFrame(120, 90, 4);
  EXPECT_EQ(greys(grey), expectedGrey(frame, 0, 75)) << "the greyscale is the picture shown";
  const CameraSquare square(frame, 0);
  // The 120 x 90 frame gives a square of side 90, and the saved pixel must equal the sample behind
  // it exactly, which holds because captureAll turned the colour reduction off.
  EXPECT_EQ(colour.get_pixel(10, 20), square.at(sampleIndex(10, 90, 75), sampleIndex(20, 90, 75)))
      << "every sampled colour kept";
  engine::Texture sampled;
  drawColour(square, 75, sampled);
  // The sizes are asserted first because memcmp reads sampled.size_bytes() bytes from both buffers
  // and would run past the end of a shorter one.
  ASSERT_EQ(colour.size_bytes(), sampled.size_bytes());
  EXPECT_EQ(0, std::memcmp(colour.data(), sampled.data(), sampled.size_bytes()))
      << "\"all\" saves the samples byte for byte";

  // Back on the list (now with a picture), the camera button opens the camera again.
  rig.open();
  // The list now has an entry, so open finds no active empty message and returns before pressing
  // its button. The rig is the same, so GlobalValues keeps the first picture and the second one is
  // appended.
  EXPECT_FALSE(rig.shown(CaptureRig::kView));
  rig.tap(CaptureRig::kNewPicture);
  capture(rig, labelledFrame(100, 100, 9));
  EXPECT_EQ(GlobalValues::cameraListTrack, (std::vector<int32_t>{7, 8}));
  EXPECT_EQ(GlobalValues::currentModel, 1);
  EXPECT_EQ(rig.prefs.values.at(std::string(prefs::kCounter)), 9);
  for (const auto& path : {files::cameraColor(7), files::cameraColor(8), files::cameraGreyscale(7),
                           files::cameraGreyscale(8)})
    EXPECT_TRUE(rig.storage.exists(path)) << path;
}

TEST(Capture, ACounterBehindTheFilesNeverOverwritesAPicture) {
  CaptureRig rig;
  rig.prefs.values[std::string(prefs::kCounter)] = 3;
  // Three bytes that are no picture suffice, since the number is chosen from file names. The
  // highest, 12, outweighs the counter's 3, so the new picture is 13 and the counter becomes 14.
  rig.storage.files[files::cameraColor(12)] = {1, 2, 3};
  rig.storage.files[files::cameraGreyscale(12)] = {4, 5, 6};
  rig.open();
  capture(rig, labelledFrame(80, 80));
  EXPECT_EQ(GlobalValues::cameraListTrack, (std::vector<int32_t>{13}));
  EXPECT_EQ(rig.storage.files.at(files::cameraColor(12)), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(rig.storage.files.at(files::cameraGreyscale(12)), (std::vector<uint8_t>{4, 5, 6}));
  EXPECT_TRUE(rig.storage.exists(files::cameraGreyscale(13)));
  EXPECT_EQ(rig.prefs.values.at(std::string(prefs::kCounter)), 14);
}

TEST(Capture, AFailedWriteStaysInThePreviewWithNothingChanged) {
  CaptureRig rig;
  rig.prefs.values[std::string(prefs::kCounter)] = 5;
  rig.open();
  // The storage fills up after the screen has opened, so the accept is what meets the failure.
  // Files, both lists and the counter must all stay as they were, or a retry would skip a number
  // or list a picture that has no files.
  rig.storage.full = true;
  rig.deliver(labelledFrame(80, 80));
  rig.tap(CaptureRig::kTake);
  rig.tap(CaptureRig::kAccept);
  rig.frames(2);
  EXPECT_EQ(rig.loads["Main"], 0);
  EXPECT_EQ(rig.controller().state(), State::Previewing);
  EXPECT_TRUE(rig.storage.files.empty());
  EXPECT_TRUE(GlobalValues::cameraList.empty());
  EXPECT_TRUE(GlobalValues::cameraListTrack.empty());
  EXPECT_EQ(rig.prefs.values.at(std::string(prefs::kCounter)), 5);
  EXPECT_EQ(rig.toast(), "The picture could not be saved: no space left on device");

  // Room again: the same preview is accepted.
  rig.storage.full = false;
  // No new take is needed because the frozen frame is still held, and number 5 is used since the
  // failed attempt never advanced the counter.
  rig.tap(CaptureRig::kAccept);
  rig.frames(2);
  EXPECT_EQ(GlobalValues::cameraListTrack, (std::vector<int32_t>{5}));
}

TEST(Capture, ADroppedPhotoBecomesThePreview) {
  CaptureRig rig;
  const auto photo = labelledFrame(90, 120, 3);
  rig.photos.files["/photos/cat.jpg"] = photo;
  rig.open();
  CameraController& c = rig.controller();
  // This path is not among the scripted photos, so reading it fails. The camera carries on, and
  // the toast names the file without its folder.
  rig.drop("/photos/notes.txt");
  EXPECT_EQ(c.state(), State::Capturing);
  EXPECT_EQ(rig.toast(), "notes.txt is not a JPEG, PNG or WebP picture");

  rig.drop("/photos/cat.jpg");
  EXPECT_EQ(c.state(), State::Previewing);
  EXPECT_FALSE(rig.feed().is_playing()) << "the camera stops for the photo";
  EXPECT_EQ(c.textureSize, 90);
  EXPECT_EQ(greys(*c.displayTexture), expectedGrey(photo, 0, 75));
  // A photo takes the place of the frozen frame, so the size slider samples it again in the same
  // way; its square is 90, the shorter side of 90 x 120.
  rig.slide(CaptureRig::kSizeSlider, 1);
  EXPECT_EQ(greys(*c.displayTexture), expectedGrey(photo, 0, 100));
  rig.tap(CaptureRig::kAccept);
  rig.frames(2);
  EXPECT_EQ(rig.image(files::cameraGreyscale(0)).width(), 100);
  EXPECT_EQ(rig.loads["Main"], 1);
}

// A photo is read off the main thread: the camera view goes on meanwhile, and of two photos
// dropped the last one is shown even when the first is read after it.
TEST(Capture, ADroppedPhotoIsReadWhileTheViewGoesOnAndTheLastDroppedWins) {
  CaptureRig rig;
  rig.photos.files["/photos/large.jpg"] = labelledFrame(90, 120, 1);
  rig.photos.files["/photos/small.jpg"] = labelledFrame(60, 60, 2);
  std::promise<void> large_read;
  // The large photo's read waits on this future until the promise is set, which fixes the order in
  // which the two reads finish without relying on timing.
  rig.photos.gates["/photos/large.jpg"] = large_read.get_future().share();
  rig.open();
  CameraController& c = rig.controller();
  // Bounded at 5000 rounds of at least a millisecond, so a read that never ends shows up as a
  // failed expectation and not as a hanging test.
  const auto framesWhile = [&](const std::function<bool()>& waiting) {
    for (int i = 0; i < 5000 && waiting(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      rig.frames(1);
    }
  };

  // The rig's own drop would wait for the read to finish, which cannot happen while the gate is
  // closed, so the input is used directly.
  rig.engine.input().drop("/photos/large.jpg");
  rig.frames(3);
  EXPECT_EQ(c.state(), State::Capturing) << "the view goes on while the photo is read";
  EXPECT_TRUE(c.readingPhoto());
  rig.engine.input().drop("/photos/small.jpg");
  // Waits for the state, not for readingPhoto, which remains true as long as the large photo is
  // held back.
  framesWhile([&] { return c.state() != State::Previewing; });
  EXPECT_EQ(c.state(), State::Previewing);
  EXPECT_EQ(c.textureSize, 60);
  EXPECT_TRUE(c.readingPhoto()) << "the first photo is still being read";

  // Now the older read finishes last. Its result has to be dropped: showing it would change
  // textureSize from 60 to 90.
  large_read.set_value();
  framesWhile([&] { return c.readingPhoto(); });
  EXPECT_FALSE(c.readingPhoto());
  EXPECT_EQ(c.textureSize, 60) << "the photo dropped first is not shown over the last one";
}

TEST(Capture, APhotoDroppedWithoutAnyCameraIsAcceptedToo) {
  CaptureRig rig(std::vector<std::string>{});
  rig.photos.files["dog.png"] = labelledFrame(60, 60);
  rig.open();
  rig.drop("dog.png");
  // A photo is a second way into the preview, so it works even though the state without a camera
  // is None and Preview has nothing to freeze.
  EXPECT_EQ(rig.controller().state(), State::Previewing);
  EXPECT_FALSE(rig.shown(CaptureRig::kMessage));
  rig.tap(CaptureRig::kAccept);
  rig.frames(2);
  EXPECT_EQ(GlobalValues::cameraListTrack, (std::vector<int32_t>{0}));
}

TEST(Capture, FewerColoursReduceTheSavedPictureAndItsGrey) {
  CaptureRig rig;
  rig.open();
  rig.deliver(labelledFrame(200, 150));
  rig.tap(CaptureRig::kTake);
  CameraController& c = rig.controller();
  EXPECT_EQ(c.colourText->text, "24") << "the count for 75 x 75 to start with";
  // Seven stops are six steps apart: 0.66 * 6 = 3.96, which snaps to stop 4, so the handle moves
  // to 4 / 6, about 0.667.
  rig.slide(CaptureRig::kColourSlider, 0.66f);  // the fifth of seven stops
  EXPECT_EQ(c.colourCount(), 16);
  EXPECT_EQ(c.colourText->text, "16");
  EXPECT_FLOAT_EQ(c.colourSlider->value(), 4.0f / 6) << "the handle rests on its stop";
  rig.tap(CaptureRig::kAccept);
  rig.frames(2);
  const engine::Texture colour = rig.image(files::cameraColor(0));
  const engine::Texture grey = rig.image(files::cameraGreyscale(0));
  // Sixteen is the hard limit. The count may be lower because boardColours rounds first and can
  // merge neighbouring colours; the lower bound catches a picture reduced far too much.
  EXPECT_LE(boardColours(colour), 16u);
  EXPECT_GE(boardColours(colour), 12u);
  // The grey must come from the reduced colours, not from the original frame, or the two saved
  // files would disagree. The assertion stops at the first wrong pixel instead of reporting up to
  // 75 * 75 = 5625 of them.
  for (int y = 0; y < colour.height(); ++y)
    for (int x = 0; x < colour.width(); ++x) {
      const engine::Color k = colour.get_pixel(x, y);
      ASSERT_EQ(engine::to_byte(grey.get_pixel(x, y).r), engine::to_byte(luma(k)))
          << "the grey of the reduced picture at " << x << "," << y;
    }
}

TEST(Capture, TheColourCountFollowsTheSizeUntilTheUserPicksOne) {
  CaptureRig rig;
  rig.open();
  rig.deliver(labelledFrame(200, 150));
  rig.tap(CaptureRig::kTake);
  CameraController& c = rig.controller();
  const struct {
    float size;
    const char* colours;
  } sizes[] = {{0, "16"}, {1, "32"}, {0.5f, "24"}};
  // Sides 50, 100 and 75 give 16, 32 and 24 colours. The preview starts at 24, so each step
  // changes the count and a label that failed to follow would be seen.
  for (const auto& s : sizes) {
    rig.slide(CaptureRig::kSizeSlider, s.size);
    EXPECT_EQ(c.colourText->text, s.colours) << "size " << c.sizeText->text;
    EXPECT_EQ(colourLabel(c.colourCount()), s.colours);
  }
  rig.slide(CaptureRig::kColourSlider, 1);
  EXPECT_EQ(c.colourText->text, "8");
  // Side 100 would give 32 by itself; the label staying at 8 shows that the user's choice takes
  // precedence over the size.
  rig.slide(CaptureRig::kSizeSlider, 1);
  EXPECT_EQ(c.colourText->text, "8") << "the user's count holds";
  // Retaking forgets that choice together with the size. A fresh frame must be delivered before
  // the take button can be tapped again.
  rig.tap(CaptureRig::kRetake);
  rig.deliver(labelledFrame(200, 150));
  rig.tap(CaptureRig::kTake);
  EXPECT_EQ(c.colourText->text, "24") << "a new capture starts on the size's count again";
}

}  // namespace
}  // namespace tessera
