// Colour selection and painting: the pointer step, the palette and one cell at a time.
#include "app/audio/music_manager.h"
#include "app/board/board_rules.h"
#include "app/board/board_widgets.h"
#include "app/board/game_manager.h"
#include "app/view/press_classifier.h"
#include "engine/runtime/engine.h"
#include "engine/ui/rect_transform.h"

namespace tessera {

using engine::Object;

float GameManager::frameTime() const {
  return runtime ? runtime->clock().delta() : 0.0f;
}

engine::Vec3 GameManager::pointerScreen() const {
  const engine::Vec2 p = input ? input->mouse_position() : engine::Vec2{};
  return {p.x, p.y, CameraHandler::kPointerDepth};
}

void GameManager::update() {
  autosave();
  if (!input) return;
  if (!(controlSelected && controlSelected())) coloringDetection();
  if (input->back_pressed()) {
    if (resumePanel && resumePanel->active_self()) {
      leaveTo("Gallery");
    } else {
      back();
    }
  }
}

void GameManager::coloringDetection() {
  if (!cameraHandler || !mainCamera) return;
  const PressStep step = classifyPress(cameraHandler->mouseGesture, time, initialMousePosition,
                                       *input, *mainCamera, frameTime());
  if (step.showBrush && brush) brush->set_active(true);
  if (step.paint) pixelColoring();
  if (step.hideBrush && brush) brush->set_active(false);
}

void GameManager::colorSelection(Object& button) {
  if (MusicManager::musicController) MusicManager::musicController->colorButtonSound();
  unSlectPerviousColorNumbers();
  currentColorButton = &button;
  selectcurrentColorNumbers();
}

void GameManager::selectcurrentColorNumbers() {
  if (!currentColorButton) return;
  currentIndex = currentColorButton->sibling_index();
  if (currentIndex < 0 || static_cast<std::size_t>(currentIndex) >= mapping.size()) return;
  // The button shows palette[currentIndex]; the board keeps the colour itself so that painting
  // never depends on how a widget stores it.
  currentColor = palette[static_cast<std::size_t>(currentIndex)];
  if (progressBar && progressBar->child_count() > 0)
    widgets::setImageColor(*progressBar->child(0), currentColor);
  currentList = &mapping[static_cast<std::size_t>(currentIndex)];
  currentColorCounter = static_cast<float>(colorCountList[static_cast<std::size_t>(currentIndex)]);
  const int w = pictureWidth();
  for (int32_t k : *currentList) highlightedTexture2D->set_pixel(k % w, k / w, highlightColor);
  highlightedTexture2D->apply();
  currentColorButton->set_local_scale({0.85f, 0.85f, 0});
  if (progressBar) {
    progressBar->set_parent(*currentColorButton, engine::Keep::Local);
    // A UI element's local position follows its anchors: centre it on the new parent now.
    if (auto* rt = progressBar->get<engine::RectTransform>()) rt->set_anchored_position({0, 0});
  }
  setProgressFill((currentColorCounter - static_cast<float>(currentList->size())) /
                  currentColorCounter);
}

void GameManager::unSlectPerviousColorNumbers() {
  if (!currentColorButton) return;
  if (currentList) {
    const int w = pictureWidth();
    for (int32_t k : *currentList)
      highlightedTexture2D->set_pixel(k % w, k / w, engine::Color::clear());
  }
  currentColorButton->set_local_scale({1, 1, 0});
}

void GameManager::setProgressFill(float fill) {
  if (progressBar && progressBar->child_count() > 0) widgets::setFill(*progressBar->child(0), fill);
}

void GameManager::pixelColoring() {
  if (isDone || !mainCamera || !currentList || !spriteController) return;
  const engine::Vec3 world = mainCamera->screen_to_world(pointerScreen());
  const int w = pictureWidth(), h = pictureHeight();
  const auto cell = cellAtWorld(world, offset, spriteController->position(), w, h);
  if (!cell) return;
  const engine::Color p = roundColor(originalTexture2D->get_pixel(cell->x, cell->y));
  const engine::Color q = roundColor(colorTexture2D->get_pixel(cell->x, cell->y));
  if (!(p.a >= 0.5f && p == currentColor && p != q)) return;
  // A cell whose alpha rounds up to one half but was not numbered is not in the list; painting
  // it would count a cell the picture does not have.
  if (!removeCell(*currentList, cell->x + cell->y * w)) return;

  IsUserColorTheTexture = true;
  colorTexture2D->set_pixel(cell->x, cell->y, p);
  colorTexture2D->apply();
  highlightedTexture2D->set_pixel(cell->x, cell->y, engine::Color::clear());

  ++totalColorPixels;
  setProgressFill((currentColorCounter - static_cast<float>(currentList->size())) /
                  currentColorCounter);
  setCompleteFill();
  if (currentList->empty()) {
    showFinishedMark(*currentColorButton);
    isTextureCompletlyColor();
  }
}

void GameManager::isTextureCompletlyColor() {
  isTextureComplete = true;
  if (const auto next = nextUnfinishedColor(mapping, currentIndex)) {
    unSlectPerviousColorNumbers();
    currentColorButton = paletteButton(*next);
    selectcurrentColorNumbers();
    isTextureComplete = false;
  }
  if (isTextureComplete) {
    done(false);
    if (MusicManager::musicController) MusicManager::musicController->successSound();
  } else {
    if (MusicManager::musicController) MusicManager::musicController->completionSound();
    achievements();
  }
}

}  // namespace tessera
