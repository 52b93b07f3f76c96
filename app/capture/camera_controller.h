// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/capture/camera_control.h"
#include "app/capture/camera_square.h"
#include "engine/core/translate.h"
#include "engine/gfx/texture.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/services/camera.h"
#include "engine/services/photo_reader.h"
#include "engine/services/preferences.h"
#include "engine/services/storage.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace tessera {

// What the capture controller works with; all of it outlives the screen.
struct CaptureServices {
  engine::CameraService* camera = nullptr;      // null: no camera at all
  const engine::PhotoReader* photos = nullptr;  // dropped photos; null: drops are ignored
  engine::Storage* storage = nullptr;           // the two picture files
  engine::Preferences* preferences = nullptr;   // "counter"
  const engine::Input* input = nullptr;         // dropped files
};

// The camera view's controller, on the picture list's main camera object: shows the live
// camera as a grey pixel picture at the chosen size, freezes it (or a dropped photo) for a
// preview, and turns an accepted preview into a new camera picture that opens on the board.
//
// camera_controller.cpp: starting, stopping, switching, freezing and the per-frame step.
// camera_controller_process.cpp: accepting a preview.
class CameraController final : public CameraControl {
 public:
  // Set in the layout.
  engine::Object* secondCanvas = nullptr;  // the camera view
  int32_t minSize = 50;
  int32_t maxSize = 100;
  engine::RectTransform* cameraImageParent = nullptr;
  engine::RawImage* cameraImage = nullptr;
  engine::Slider* difficultySlider = nullptr;
  engine::Object* switchCameraButton = nullptr;
  engine::Object* capturingContainer = nullptr;
  engine::Object* previewContainer = nullptr;

  int32_t deviceIndex = 0;
  std::shared_ptr<engine::CameraFeed> cameraFeed;
  int32_t textureSize = 0;
  CameraSquare textureColors;  // the last camera square, upright
  std::shared_ptr<engine::Texture> displayTexture;
  std::shared_ptr<engine::Texture> originalTexture;
  int32_t prevPictureSize = 0;
  bool updateDisplayTexture = false;

  // Set in the layout, beyond the camera view of a phone: the colour slider of the preview,
  // the texts beside both sliders, the line shown while there is no picture to show, and the
  // preview button, which has nothing to freeze until then.
  engine::Slider* colourSlider = nullptr;
  engine::Text* sizeText = nullptr;
  engine::Text* colourText = nullptr;
  engine::Object* messageObject = nullptr;
  engine::Text* messageText = nullptr;
  engine::Object* previewButton = nullptr;  // hidden until there is a picture to freeze

  CaptureServices services;
  // Opens a screen by name; by default the engine's load.
  std::function<void(std::string_view)> loadScreen;

  static constexpr float kRequestedFps = 24;
  static constexpr const char* kNoCamera = N_("No camera found. Drop a photo here.");
  static constexpr const char* kCameraFailed = N_("The camera did not start. Drop a photo here.");
  static constexpr const char* kWaiting = N_("Waiting for the camera\u2026");
  // A camera that stopped by itself while capturing (unplugged, or its driver gave up).
  static constexpr const char* kCameraStopped =
      N_("The camera stopped. Switch cameras or go back.");
  static constexpr const char* kCameraStoppedGoBack =
      N_("The camera stopped. Go back, or drop a photo here.");

  void StartCapturing() override;
  void StopCapturing() override;
  void SwitchCamera() override;
  State state() const override { return state_; }
  int deviceCount() const override;

  void Preview();
  void Process();
  // A photo file dropped on the camera view becomes the frozen picture, as a preview does. It
  // is read off the main thread: the view goes on, and the picture comes a frame or two later
  // (the last of several dropped wins).
  void usePhoto(const std::string& path);
  // A dropped photo is being read.
  bool readingPhoto() const { return !reading_.empty(); }

  // The picture side for the size slider's value.
  int32_t PictureSize() const;
  // The colours the accepted picture keeps: 0 for all of them. Until chooseColours, the
  // count that suits the picture size, following the size slider.
  int colourCount() const;
  // The user moved the colour slider: its count holds until the capture starts again.
  void chooseColours();

 protected:
  void start() override;
  void update() override;

 private:
  void InitCameraFeed();
  void CreateNewDisplayTexture();
  void GetCameraColors();
  void SetState(State newState);
  void showTexts();
  void toast(const std::string& message);
  using PhotoResult = engine::Result<std::shared_ptr<engine::Texture>>;
  // Takes the photos read since the last frame; shows the last one dropped.
  void collectPhotos();
  void showPhoto(PhotoResult photo);

  State state_ = State::None;
  // A camera frame (or a photo) has been shown since capture last started: until then the view
  // shows its message instead of an empty picture, and there is nothing to freeze.
  bool pictureSinceStart_ = false;
  // The devices listed when the screen or the capture last started (listing opens devices, so
  // it is not done every frame).
  int devicesSeen_ = 0;
  // The feed played in the last frame; a feed that stops by itself while capturing has died.
  bool feedWasPlaying_ = false;
  bool feedDied_ = false;
  void noticeDeadFeed();
  bool coloursChosen_ = false;
  // Photos being read, by the order they were dropped in; only the last one is shown.
  struct PhotoRead {
    uint64_t number;
    std::future<PhotoResult> result;
  };
  std::vector<PhotoRead> reading_;
  uint64_t photosDropped_ = 0;
};

}  // namespace tessera
