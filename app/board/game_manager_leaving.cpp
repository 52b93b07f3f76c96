// SPDX-License-Identifier: Apache-2.0
// The resume answers, the finished state and preview, the view reset, and leaving with a save.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "app/audio/music_manager.h"
#include "app/board/board_files.h"
#include "app/board/board_widgets.h"
#include "app/board/game_manager.h"
#include "app/board/progress_thumbnail.h"
#include "app/catalogue/global_values.h"
#include "app/catalogue/loading_script.h"
#include "app/catalogue/storage_layout.h"
#include "app/screens/animation_manager.h"
#include "app/screens/screen_change.h"
#include "app/screens/toast.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/png_codec.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/runtime/engine.h"

namespace tessera {

using engine::Object;

namespace {

// The finished moment on the decoration object: it shows and pops in, and throws its confetti.
void celebrate(engine::Engine& runtime, const engine::Camera& camera, Object& decoration) {
  decoration.set_active(true);
  decoration.set_local_scale({0, 0, 0});
  engine::TweenOptions pop;
  pop.ease = engine::Ease::ElasticOut;
  runtime.tweens().scale(decoration, {1, 1, 1}, 0.9f, pop);
  auto* pieces = decoration.get_in_children<engine::Particles>();
  if (!pieces) return;
  if (pieces->space == engine::Particles::Space::World) {
    pieces->burst(160);
    return;
  }
  // Window space is a hundred units high: a burst up and out from the middle, one from each
  // bottom corner thrown up and inwards, and a shower that falls in from above the top
  // edge over the whole width, so that for a few seconds the pieces are everywhere.
  const engine::Vec2 screen = camera.screen_size;
  const float halfWidth = screen.y > 0 ? 50 * screen.x / screen.y : 28;
  constexpr float kUp = 1.5707964f, kInwards = 0.45f;
  const struct {
    float speed_min, speed_max, spread;
    engine::Vec2 area;
  } saved{pieces->speed_min, pieces->speed_max, pieces->spread, pieces->area};
  pieces->spread = 1.9f;  // up and out to a little below level
  pieces->burst_at(110, {0, 0}, kUp);
  // Slow ones stay low, fast ones reach the top.
  pieces->spread = 0.35f;
  pieces->speed_min = saved.speed_max * 0.45f;
  pieces->speed_max = saved.speed_max * 1.35f;
  pieces->burst_at(60, {-halfWidth, -50}, kUp - kInwards);
  pieces->burst_at(60, {halfWidth, -50}, kUp + kInwards);
  pieces->spread = 0.4f;
  pieces->speed_min = 20;
  pieces->speed_max = 40;
  pieces->area = {halfWidth, 40};
  pieces->burst_at(170, {0, 90}, -kUp);
  pieces->spread = saved.spread;
  pieces->speed_min = saved.speed_min;
  pieces->speed_max = saved.speed_max;
  pieces->area = saved.area;
}

}  // namespace

bool GameManager::takeResumeAnswer() {
  // The buttons stay live while the panel shrinks: only the first press answers.
  if (resumeAnswered_ || !resumePanel->active_self()) return false;
  resumeAnswered_ = true;
  return true;
}

void GameManager::yes() {
  if (!takeResumeAnswer()) return;
  playClick();
  panelCloseAnimation(*resumePanel);
  if (offeredLayer_) {
    putKeptOnBoard(std::exchange(offeredName_, {}), *offeredLayer_);
    offeredLayer_.reset();
    return;
  }
  resumeSaved();
}

void GameManager::resumeSaved() {
  IsUserColorTheTexture = true;
  const bool loaded = savedLayer_.has_value();  // checked at set-up, of the layer's size
  if (loaded) {
    paintOrder = PaintOrder::forLayer(*savedLayer_, *originalTexture2D, savedChunks_);
    std::copy_n(savedLayer_->data(), savedLayer_->size_bytes(), colorTexture2D->data());
    isColorTexture2DExist = true;
    colorTexture2D->apply();
  }
  texutreReading();
  // The layer is what the file holds: nothing to save until something is painted.
  if (loaded) savedRevision_ = colorTexture2D->revision();
}

bool GameManager::clearPanelShowing() const {
  return clearPanel && clearPanel->active_self();
}

void GameManager::askStartOver() {
  if (resumeAnswered_ || !resumePanel->active_self()) return;
  // Declining a kept painting keeps the saved progress: nothing is cleared, nothing to ask.
  if (!clearPanel || offeredLayer_) {
    no();
    return;
  }
  if (clearPanelShowing()) return;
  playClick();
  clearPanel->set_active(true);
  animationManager->panelOpenAnimation(*clearPanel);
}

void GameManager::keepPainting() {
  if (resumeAnswered_ || !clearPanelShowing()) return;
  playClick();
  panelCloseAnimation(*clearPanel);  // the resume question stays
}

void GameManager::no() {
  if (!takeResumeAnswer()) return;
  playClick();
  if (offeredLayer_) {
    // The kept painting is declined: the saved progress, if any, stays the painting.
    offeredLayer_.reset();
    if (auto removed = recovery->remove(std::exchange(offeredName_, {})); !removed)
      std::fprintf(stderr, "tessera: %s\n", removed.error().message.c_str());
    panelCloseAnimation(*resumePanel);
    if (savedLayer_) {
      resumeSaved();
    } else {
      texutreReading();
    }
    return;
  }
  if (clearPanelShowing()) panelCloseAnimation(*clearPanel);
  paintOrder.clear();  // starting over: the order goes with the progress file
  keepClearedPainting();
  // A thumbnail that stays only shows colours that are gone; say why on the log.
  if (auto removed = storage->remove(files::thumbnailFromProgress(fileName)); !removed)
    std::fprintf(stderr, "tessera: %s\n", removed.error().message.c_str());
  panelCloseAnimation(*resumePanel);
  texutreReading();
}

void GameManager::keepClearedPainting() {
  // One copy is kept: the painting cleared last takes the place of the one cleared before.
  const std::string kept = fileName + std::string(kClearedSuffix);
  if (storage->exists(kept)) (void)storage->remove(kept);
  auto moved = storage->set_aside(fileName, kClearedSuffix);
  if (moved) {
    std::fprintf(stderr, "tessera: kept the cleared painting as %s\n", moved->c_str());
    return;
  }
  // It cannot be kept (the folder refuses renames): the answer was Clear, so it goes, or else
  // the question would come back each time.
  std::fprintf(stderr, "tessera: %s\n", moved.error().message.c_str());
  if (auto removed = storage->remove(fileName); !removed)
    std::fprintf(stderr, "tessera: %s\n", removed.error().message.c_str());
}

void GameManager::panelCloseAnimation(Object& panel) {
  closePanel(animationManager, *this, panel);
}

void GameManager::setActiveFalse(Object& panel) {
  panel.set_active(false);
}

void GameManager::done(bool status) {
  isDone = status;
  takeBackZoomHint();  // the preview and a finished picture show no numbers
  setIconsVisibility(false);
  resetWithAnimation(0.5f);
  if (isTextureComplete) {
    if (openedFinished_) {
      confeti->set_active(true);  // a picture finished before: its line, without the moment
      confeti->set_local_scale({1, 1, 1});
    } else {
      celebrate(*runtime, *mainCamera, *confeti);
    }
    grid->set_active(false);
    canvas->set_active(false);
    offerNextPicture();
  } else {
    playClick();
  }
}

void GameManager::setIconsVisibility(bool isVisible) {
  for (std::size_t i = 1; i < topIcons->child_count(); ++i)
    topIcons->child(i)->set_active(isVisible);
  spriteController->child(1)->set_active(isVisible);
  if (!isVisible) setColourOnly(false);  // the preview and the finished picture show it all
  middleIcons->set_active(isVisible);
  // The palette bar is the scroll view that holds the list; hide the whole bar.
  Object* bar = colorButtonList->parent();
  while (bar->parent() && bar->name() != "Palette") bar = bar->parent();
  if (bar->name() != "Palette") bar = colorButtonList->parent();
  bar->set_active(isVisible);
  bottomIcons->set_local_scale(isVisible ? engine::Vec3{0, 0, 0} : engine::Vec3{1, 1, 1});
  if (!isVisible) {
    const engine::Vec3 here = bottomIcons->position();
    bottomIcons->set_position({-500, here.y, here.z});
    engine::TweenOptions spring;
    spring.ease = engine::Ease::Spring;
    runtime->tweens().move(*bottomIcons, {here.x, here.y}, 1.0f, spring);
  }
}

void GameManager::resetButtonClick(float duration) {
  playClick();
  resetWithAnimation(duration);
}

void GameManager::zoomButton(float steps) {
  playClick();
  if (canReset) cameraHandler->keyZoom(steps);  // not while a view move is under way
}

void GameManager::resetWithAnimation(float duration) {
  if (!canReset) return;
  animateView(initialPosition.xy(), initialZoom, duration);
}

void GameManager::animateView(engine::Vec2 target, float size, float duration) {
  engine::TweenOptions linear;
  linear.ease = engine::Ease::Linear;
  runtime->tweens().move(*spriteController, target, duration, linear);
  engine::TweenOptions sizeOptions = linear;
  sizeOptions.on_complete = [this] { nowYoucanReset(); };
  runtime->tweens().value(
      object(), mainCamera->orthographic_size, size, duration,
      [this](float v) { changeOrthographicSize(v); }, sizeOptions);
  canReset = false;
}

void GameManager::nowYoucanReset() {
  canReset = true;
}

void GameManager::changeOrthographicSize(float value) {
  mainCamera->orthographic_size = value;
  cameraHandler->smoothTransition(value);
  cameraHandler->UpdateTheLimit();
}

void GameManager::reset() {
  spriteController->set_position(initialPosition);
  mainCamera->orthographic_size = initialZoom;
}

void GameManager::back() {
  playClick();
  if (isDone) {
    isDone = false;
    setIconsVisibility(true);
    return;
  }
  if (saveOrRestore()) leaveTo("Gallery");
}

void GameManager::home() {
  playClick();
  if (saveOrRestore()) leaveTo("Home");
}

void GameManager::leaveTo(const char* screen) {
  // A board opened without the list (straight from the command line): the list is loaded
  // first, and the loader opens it, as it does after a category is chosen.
  LoadingScript* loader = LoadingScript::instance();
  if (std::string_view(screen) == "Gallery" && loader) {
    const auto c = static_cast<std::size_t>(GlobalValues::currentCategory);
    if (GlobalValues::isCameraSelected && GlobalValues::cameraList.empty()) {
      loader->loadAllCameraSprites();
      return;
    }
    if (!GlobalValues::isCameraSelected && c < GlobalValues::listofList.size() &&
        GlobalValues::listofList[c].empty()) {
      loader->loadAllSprites();
      return;
    }
  }
  openScreen(*runtime, screen);
}

void GameManager::onSuspend() {
  if (!discarded_ && hasUnsavedPainting()) saveProgress();
}

bool GameManager::hasUnsavedPainting() const {
  return IsUserColorTheTexture && colorTexture2D && colorTexture2D->revision() != savedRevision_;
}

bool GameManager::saveProgress() {
  if (progressReadOnly_) return false;
  // The same checked lookup as the set-up's, so the save goes where fileName points.
  const files::SaveNames names =
      GlobalValues::isCameraSelected
          ? files::cameraSaveNames(
                cameraFileNumber(GlobalValues::cameraListTrack, GlobalValues::currentModel))
          : files::catalogueSaveNames(GlobalValues::currentCategory, GlobalValues::currentModel);
  // Progress first: a thumbnail without its progress file would show colours that are lost.
  const auto order = paintOrder.chunk();
  if (!writeTexturePng(*storage, *colorTexture2D, names.folder, names.progress,
                       order ? std::span(&*order, 1) : std::span<const engine::PngChunk>{}))
    return false;
  // The thumbnail keeps the painted share for the list, in the same file.
  const engine::PngChunk share = percentChunk(progressPercent(*colorTexture2D, *originalTexture2D));
  saveTextureToFile(*combineTwoTexture(), names.folder, names.thumbnail, std::span(&share, 1));
  savedRevision_ = colorTexture2D->revision();
  unsavedSeconds_ = 0;
  forgetRestoredPainting();
  return true;
}

void GameManager::autosave() {
  if (progressReadOnly_ || !hasUnsavedPainting()) return;
  unsavedSeconds_ += frameTime();
  if (unsavedSeconds_ < kAutosaveSeconds) {
    if (runtime) runtime->wake_after(kAutosaveSeconds - unsavedSeconds_);
    return;
  }
  // One try per wait: a folder that cannot be written is tried again a full wait later.
  unsavedSeconds_ = 0;
  if (!saveProgress() && Toast::current)
    Toast::current->Show(kSaveFailedMessage, kSaveFailedSeconds);
}

bool GameManager::saveOrRestore() {
  if (IsUserColorTheTexture) {
    if (progressReadOnly_ && hasUnsavedPainting()) return leaveWithoutSaving();
    if (!hasUnsavedPainting() || saveProgress()) return true;  // the files are up to date
    // Leaving now would throw the painting away: stay, say so, and let the user try again.
    if (Toast::current) Toast::current->Show(kSaveFailedMessage, kSaveFailedSeconds);
    return false;
  }
  // Nothing painted: the list shows the plain greyscale picture again, as not started.
  if (PictureFacts* facts = GlobalValues::currentFacts(GlobalValues::currentModel))
    facts->percent = -1;
  if (GlobalValues::isCameraSelected) {
    auto& list = GlobalValues::cameraList;
    const auto* picture = pictureRenderer();
    const auto i = static_cast<std::size_t>(GlobalValues::currentModel);
    if (i < list.size() && picture && picture->sprite) list[i] = *picture->sprite;
    return true;
  }
  const auto c = static_cast<std::size_t>(GlobalValues::currentCategory);
  const auto i = static_cast<std::size_t>(GlobalValues::currentModel);
  auto& lists = GlobalValues::listofList;
  if (c >= lists.size() || i >= lists[c].size()) return true;
  auto grey = std::make_shared<engine::Texture>();
  const auto bytes = resources->load(
      resources::catalogueGrey(GlobalValues::currentCategory, GlobalValues::currentModel));
  if (bytes.empty() || !engine::decode_png(bytes, *grey).ok()) return true;
  grey->set_filter(engine::Filter::Point);
  lists[c][i] = engine::Sprite::whole(grey);
  return true;
}

}  // namespace tessera
