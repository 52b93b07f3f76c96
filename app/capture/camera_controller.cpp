#include "app/capture/camera_controller.h"

#include <algorithm>

#include "app/audio/music_manager.h"
#include "app/capture/colour_reduction.h"
#include "app/capture/pixelation.h"
#include "app/screens/toast.h"

namespace tessera {
namespace {

void click() {
  if (MusicManager::musicController) MusicManager::musicController->click();
}

}  // namespace

void CameraController::start() {
  devicesSeen_ = deviceCount();
  if (switchCameraButton) switchCameraButton->set_active(devicesSeen_ > 1);
  showTexts();
}

int CameraController::deviceCount() const {
  return services.camera ? static_cast<int>(services.camera->devices().size()) : 0;
}

int32_t CameraController::PictureSize() const {
  return pictureSizeFor(minSize, maxSize, difficultySlider ? difficultySlider->value() : 0);
}

int CameraController::colourCount() const {
  if (!colourSlider) return 0;
  return kColourChoices[static_cast<std::size_t>(colourStopAt(colourSlider->value()))];
}

void CameraController::InitCameraFeed() {
  if (!services.camera) return;
  cameraFeed = services.camera->make_feed();
  if (cameraFeed) cameraFeed->set_requested_fps(kRequestedFps);
}

void CameraController::StartCapturing() {
  if (secondCanvas) secondCanvas->set_active(true);
  devicesSeen_ = deviceCount();
  if (switchCameraButton) switchCameraButton->set_active(devicesSeen_ > 1);
  if (!cameraFeed) InitCameraFeed();
  if (cameraFeed && cameraFeed->is_playing()) return;
  if (difficultySlider) difficultySlider->set_value(0.5f);
  CreateNewDisplayTexture();
  pictureSinceStart_ = false;
  if (!cameraFeed || devicesSeen_ == 0) {
    // Without any camera the view still opens, says so and takes dropped photos; there is
    // nothing to capture, so the state stays None.
    state_ = State::None;
    if (capturingContainer) capturingContainer->set_active(true);
    if (previewContainer) previewContainer->set_active(false);
    showTexts();
    return;
  }
  cameraFeed->play();
  SetState(State::Capturing);
}

void CameraController::StopCapturing() {
  if (cameraFeed) cameraFeed->stop();
  state_ = State::None;
  showTexts();
}

void CameraController::SwitchCamera() {
  if (!cameraFeed || !cameraFeed->is_playing() || !services.camera) return;
  const auto devices = services.camera->devices();
  if (devices.size() <= 1) return;
  // Only the first two devices take turns, however many there are.
  deviceIndex = (deviceIndex + 1) % 2;
  cameraFeed->stop();
  cameraFeed->set_device_name(devices[static_cast<std::size_t>(deviceIndex)].name);
  cameraFeed->play();
}

void CameraController::Preview() {
  click();
  // Before the first frame there is nothing to freeze.
  if (!cameraFeed || !cameraFeed->is_playing() || !pictureSinceStart_) return;
  cameraFeed->stop();
  SetState(State::Previewing);
}

void CameraController::usePhoto(const std::string& path) {
  if (!services.photos) return;
  auto photo = services.photos->read(path);
  if (!photo) {
    toast(photo.error().message);
    return;
  }
  if (cameraFeed && cameraFeed->is_playing()) cameraFeed->stop();
  textureColors = CameraSquare(photo.value(), 0);
  textureSize = textureColors.size();
  updateDisplayTexture = true;
  pictureSinceStart_ = true;
  SetState(State::Previewing);
}

void CameraController::CreateNewDisplayTexture() {
  const int p = PictureSize();
  displayTexture = std::make_shared<engine::Texture>(p, p, engine::PixelFormat::RGB24);
  displayTexture->set_filter(engine::Filter::Point);
  if (cameraImage) cameraImage->texture = displayTexture;
}

void CameraController::GetCameraColors() {
  textureColors = CameraSquare(cameraFeed->frame(), cameraFeed->video_rotation_angle());
}

void CameraController::SetState(State newState) {
  state_ = newState;
  if (newState == State::None) return;
  if (capturingContainer) capturingContainer->set_active(newState == State::Capturing);
  if (previewContainer) previewContainer->set_active(newState == State::Previewing);
  showTexts();
}

void CameraController::update() {
  // Photos dropped while the view is open; the last of several wins.
  if (services.input && secondCanvas && secondCanvas->active_in_hierarchy()) {
    const auto dropped = services.input->dropped_files();
    if (!dropped.empty()) usePhoto(dropped.back());
  }

  if (state_ == State::Capturing && cameraFeed && cameraFeed->is_playing() &&
      cameraFeed->did_update_this_frame() && cameraFeed->frame()) {
    textureSize = std::min(cameraFeed->width(), cameraFeed->height());
    GetCameraColors();
    updateDisplayTexture = true;
    pictureSinceStart_ = true;
  }
  const int32_t p = PictureSize();
  if (state_ == State::Previewing && p != prevPictureSize) updateDisplayTexture = true;
  prevPictureSize = p;

  if (updateDisplayTexture) {
    if (!displayTexture || displayTexture->width() != p) CreateNewDisplayTexture();
    drawGrey(textureColors, p, *displayTexture);
    displayTexture->apply();
    prevPictureSize = p;
    updateDisplayTexture = false;
  }

  if (cameraImageParent && cameraImage) {
    const engine::Vec2 area = cameraImageParent->size();
    const float side = std::min(area.x, area.y);
    if (auto* rt = cameraImage->object().get<engine::RectTransform>())
      if (rt->size() != engine::Vec2{side, side}) rt->set_size({side, side});
  }
  showTexts();
}

void CameraController::showTexts() {
  const int32_t p = PictureSize();
  if (sizeText) sizeText->text = std::to_string(p) + " x " + std::to_string(p);
  if (colourSlider) {
    // The handle rests on the stop it is nearest to.
    const int stop = colourStopAt(colourSlider->value());
    if (colourSlider->value() != colourStopValue(stop))
      colourSlider->set_value_without_notify(colourStopValue(stop));
    if (colourText) colourText->text = colourLabel(colourCount());
  }
  const bool waiting = state_ != State::Previewing && !pictureSinceStart_;
  if (messageObject) messageObject->set_active(waiting);
  if (previewButton) previewButton->set_active(!waiting);
  if (cameraImage) cameraImage->object().set_active(!waiting);
  if (waiting && messageText) {
    if (devicesSeen_ == 0)
      messageText->text = kNoCamera;
    else if (!cameraFeed || !cameraFeed->is_playing())
      messageText->text = kCameraFailed;
    else
      messageText->text = kWaiting;
  }
}

void CameraController::toast(const std::string& message) {
  if (Toast::current) Toast::current->Show(message, 3.0f);
}

}  // namespace tessera
