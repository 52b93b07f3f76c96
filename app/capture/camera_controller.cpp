// SPDX-License-Identifier: Apache-2.0
#include "app/capture/camera_controller.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "app/audio/music_manager.h"
#include "app/capture/colour_stops.h"
#include "app/capture/pixelation.h"
#include "app/screens/toast.h"
#include "engine/core/translate.h"
#include "engine/runtime/engine.h"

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
  if (!coloursChosen_) return defaultColourCount(PictureSize());
  return kColourChoices[static_cast<std::size_t>(colourStopAt(colourSlider->value()))];
}

// May leave cameraFeed null; StartCapturing() then tries again the next time it is called.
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
  coloursChosen_ = false;
  CreateNewDisplayTexture();
  pictureSinceStart_ = false;
  feedDied_ = false;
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
  feedDied_ = false;
  showTexts();
}

void CameraController::SwitchCamera() {
  // A feed that died may switch too: that is what the view offers then.
  if (!cameraFeed || !(cameraFeed->is_playing() || feedDied_) || !services.camera) return;
  const auto devices = services.camera->devices();
  if (devices.size() <= 1) return;
  // Only the first two devices take turns, however many there are.
  deviceIndex = (deviceIndex + 1) % 2;
  cameraFeed->stop();
  cameraFeed->set_device_name(devices[static_cast<std::size_t>(deviceIndex)].name);
  cameraFeed->play();
  if (feedDied_ && cameraFeed->is_playing()) {
    feedDied_ = false;
    pictureSinceStart_ = false;  // waiting for the other camera's first frame
  }
}

void CameraController::Preview() {
  click();
  // Before the first frame there is nothing to freeze.
  if (!cameraFeed || !cameraFeed->is_playing() || !pictureSinceStart_) return;
  // The last frame stays in textureColors, which is what Process() later draws from.
  cameraFeed->stop();
  SetState(State::Previewing);
}

void CameraController::usePhoto(const std::string& path) {
  if (!services.photos) return;
  // The reader outlives the controller, whose reads end before it goes (a future from
  // std::async waits for its work when destroyed). Where no thread can be had, the photo is read
  // when collected.
  reading_.push_back({++photosDropped_,
                      std::async(std::launch::async | std::launch::deferred,
                                 [reader = services.photos, path] { return reader->read(path); })});
}

void CameraController::collectPhotos() {
  for (std::size_t i = 0; i < reading_.size();) {
    PhotoRead& r = reading_[i];
    if (r.result.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
      ++i;
      continue;
    }
    PhotoResult photo = r.result.get();
    const bool last = r.number == photosDropped_;
    reading_.erase(reading_.begin() + std::ptrdiff_t(i));
    if (last) showPhoto(std::move(photo));
  }
}

void CameraController::showPhoto(PhotoResult photo) {
  if (!photo) {
    toast(photo.error().message);
    return;
  }
  if (cameraFeed && cameraFeed->is_playing()) cameraFeed->stop();
  feedDied_ = false;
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

// Needs a feed: update() checks for it and for a frame before calling.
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
  collectPhotos();
  // A photo being read arrives on its own: frames go on until it is shown.
  if (!reading_.empty()) engine().keep_awake();

  noticeDeadFeed();
  // A playing feed brings frames of its own.
  if (cameraFeed && cameraFeed->is_playing()) engine().keep_awake();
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

void CameraController::noticeDeadFeed() {
  const bool playing = cameraFeed && cameraFeed->is_playing();
  if (state_ == State::Capturing && feedWasPlaying_ && !playing && !feedDied_) {
    feedDied_ = true;
    // The camera may be gone from the list: switching is offered only to one that is there.
    devicesSeen_ = deviceCount();
    if (switchCameraButton) switchCameraButton->set_active(devicesSeen_ > 1);
  }
  feedWasPlaying_ = playing;
}

void CameraController::showTexts() {
  const int32_t p = PictureSize();
  if (sizeText) sizeText->text = std::to_string(p) + " x " + std::to_string(p);
  if (colourSlider) {
    // Until the user picks a count, the count that suits the size; the handle rests on the
    // stop it is nearest to.
    const int stop =
        coloursChosen_ ? colourStopAt(colourSlider->value()) : colourStopOf(defaultColourCount(p));
    if (colourSlider->value() != colourStopValue(stop))
      colourSlider->set_value_without_notify(colourStopValue(stop));
    if (colourText) colourText->text = colourLabel(colourCount());
  }
  const bool waiting = state_ != State::Previewing && (!pictureSinceStart_ || feedDied_);
  if (messageObject) messageObject->set_active(waiting);
  if (previewButton) previewButton->set_active(!waiting);
  if (cameraImage) cameraImage->object().set_active(!waiting);
  if (waiting && messageText) {
    if (feedDied_)
      messageText->text = engine::tr(devicesSeen_ > 1 ? kCameraStopped : kCameraStoppedGoBack);
    else if (devicesSeen_ == 0)
      messageText->text = engine::tr(kNoCamera);
    else if (!cameraFeed || !cameraFeed->is_playing())
      messageText->text = engine::tr(kCameraFailed);
    else
      messageText->text = engine::tr(kWaiting);
  }
}

void CameraController::chooseColours() {
  coloursChosen_ = true;
}

void CameraController::toast(const std::string& message) {
  if (Toast::current) Toast::current->Show(message, 3.0f);
}

}  // namespace tessera
