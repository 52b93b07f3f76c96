// SPDX-License-Identifier: Apache-2.0
// Colour selection and painting: the pointer step, the palette and one cell at a time.
#include <cmath>

#include "app/audio/music_manager.h"
#include "app/board/board_rules.h"
#include "app/board/board_scan.h"
#include "app/board/board_widgets.h"
#include "app/board/cell_symbols.h"
#include "app/board/game_manager.h"
#include "app/screens/keys_overlay.h"
#include "app/screens/toast.h"
#include "app/screens/ui_kit.h"
#include "app/screens/video_tutorial.h"
#include "app/share/share_sheet.h"
#include "app/timelapse/timelapse_layout.h"
#include "app/view/press_classifier.h"
#include "engine/gfx/world_text.h"
#include "engine/runtime/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"

namespace tessera {

using engine::Object;

// Turns pointer input into painted cells. Each update ages the wrong-cell flash, offers the frame
// to the keys' list, then sorts a press on the board into a tap or a stroke, and both end in
// paintCell. A painted cell leaves currentList, gets its colour on colorTexture2D and loses its
// highlight; an emptied list moves the selection on or finishes the picture. Changing colour needs
// unSlectPerviousColorNumbers before currentColorButton changes and selectcurrentColorNumbers
// after it. paintCell leaves apply to its callers, who call it once after their last cell.
float GameManager::frameTime() const {
  return runtime ? runtime->clock().delta() : 0.0f;
}

engine::Vec3 GameManager::pointerScreen() const {
  const engine::Vec2 p = input ? input->mouse_position() : engine::Vec2{};
  return {p.x, p.y, CameraHandler::kPointerDepth};
}

void GameManager::update() {
  autosave();
  stepFlash();
  stepZoomHint();
  stepNumberInks();
  // The keys' list takes the frame's input while it shows; it opens only over the bare board.
  if ((keysOverlay->showing() || !panelShowing()) && keysOverlay->step()) return;
  if (boardTakesPress()) coloringDetection();
  if (input->back_pressed())
    backKey();
  else
    keyboard();
}

bool GameManager::panelShowing() const {
  const Object* tutorial = tutorialPanel_.get();
  return resumePanel->active_self() || (tutorial && tutorial->active_self()) ||
         keysOverlay->showing() || shareSheetOpen() || shownTimelapsePanel(background) ||
         savePanelShowing();
}

// Besides the panels, a selected control or a press that landed on the UI keeps the board from
// painting. If controlSelected is unset or events is null, that test blocks nothing.
bool GameManager::boardTakesPress() const {
  if (panelShowing() || (controlSelected && controlSelected())) return false;
  return !(events && events->press_on_ui());
}

// Does not ask controlSelected, so a selected control stops painting but leaves the wheel working.
bool GameManager::boardTakesWheel() const {
  return !panelShowing() && !(events && events->wheel_on_ui());
}

void GameManager::backKey() {
  if (closeShareSheet()) return;  // the sheet over the board goes first
  if (closeSavePanel()) return;   // the window stays open, and the board with it
  if (clearPanelShowing()) {
    keepPainting();  // back on "Clear this painting?" keeps it
    return;
  }
  if (resumePanel->active_self() && !resumeAnswered_) {
    leaveTo("Gallery");  // no answer yet: back out of the picture, keeping both files
    return;
  }
  if (Object* panel = shownTimelapsePanel(background)) {
    if (auto* player = panel->get<VideoTutorial>()) player->closeTutorialPanel();
    return;
  }
  if (Object* panel = tutorialPanel_.get(); panel && panel->active_self()) {
    if (auto* tutorial = panel->get<VideoTutorial>()) tutorial->closeTutorialPanel();
    return;
  }
  back();
}

void GameManager::coloringDetection() {
  const PressStep step = classifyPress(cameraHandler->mouseGesture, time, initialMousePosition,
                                       *input, *mainCamera, frameTime());
  if (step.showBrush) brush->set_active(true);
  if (step.tap) {
    if (const auto cell = cellUnderPointer()) {
      if (paintCell(cell->x, cell->y))
        colorTexture2D->apply();
      else
        flashWrongCell(cell->x, cell->y);
    }
  } else if (step.paint) {
    strokeColoring();
  }
  if (step.hideBrush) {
    brush->set_active(false);
    strokeFrom_.reset();
  }
}

// Converts to board coordinates, whose origin is a corner of the picture and whose unit is one
// cell. With a 20 by 10 picture at the world origin, offset is (10, 5) and world point (-7, 2)
// becomes (3, 7). The caller must have checked mainCamera and spriteController.
engine::Vec2 GameManager::pointerBoardPoint() const {
  const engine::Vec3 world = mainCamera->screen_to_world(pointerScreen());
  const engine::Vec3 p = spriteController->position();
  return {world.x + offset.x - p.x, world.y + offset.y - p.y};
}

void GameManager::strokeColoring() {
  if (isDone) return;
  const engine::Vec2 here = pointerBoardPoint();
  const engine::Vec2 from = strokeFrom_.value_or(here);
  strokeFrom_ = here;
  // A quick drag crosses several cells between two frames: each of them is painted.
  bool painted = false;
  for (const Cell c : cellsOnStroke(from, here, pictureWidth(), pictureHeight()))
    painted = paintCell(c.x, c.y) || painted;
  if (painted) colorTexture2D->apply();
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
  widgets::setImageColor(*progressBar->child(0), currentColor);
  currentList = &mapping[static_cast<std::size_t>(currentIndex)];
  currentColorCounter = static_cast<float>(colorCountList[static_cast<std::size_t>(currentIndex)]);
  const int w = pictureWidth();
  for (int32_t k : *currentList) highlightedTexture2D->set_pixel(k % w, k / w, highlightColor);
  highlightedTexture2D->apply();
  currentColorButton->set_local_scale({0.85f, 0.85f, 0});
  progressBar->set_parent(*currentColorButton, engine::Keep::Local);
  // A UI element's local position follows its anchors: centre it on the new parent now.
  if (auto* rt = progressBar->get<engine::RectTransform>()) rt->set_anchored_position({0, 0});
  setProgressFill((currentColorCounter - static_cast<float>(currentList->size())) /
                  currentColorCounter);
  showLookAlike();
  if (colourOnly_) drawVeil();
  revealSelectedButton();
}

void GameManager::unSlectPerviousColorNumbers() {
  if (!currentColorButton) return;
  // Clears the highlight without calling apply, because selectcurrentColorNumbers follows in both
  // callers and applies the old and new cells together.
  if (currentList) {
    const int w = pictureWidth();
    for (int32_t k : *currentList)
      highlightedTexture2D->set_pixel(k % w, k / w, engine::Color::clear());
  }
  currentColorButton->set_local_scale({1, 1, 0});
}

void GameManager::setProgressFill(float fill) {
  widgets::setFill(*progressBar->child(0), fill);
}

std::optional<Cell> GameManager::cellUnderPointer() const {
  return cellAtWorld(mainCamera->screen_to_world(pointerScreen()), offset,
                     spriteController->position(), pictureWidth(), pictureHeight());
}

void GameManager::pixelColoring() {
  const auto cell = cellUnderPointer();
  if (cell && paintCell(cell->x, cell->y)) colorTexture2D->apply();
}

// Returns true only when the cell was changed, which tells the caller that apply is due.
bool GameManager::paintCell(int x, int y) {
  if (isDone || !currentList) return false;
  const int w = pictureWidth();
  const engine::Color p = roundColor(originalTexture2D->get_pixel(x, y));
  const engine::Color q = roundColor(colorTexture2D->get_pixel(x, y));
  // Needs a visible cell of the selected colour that does not show that colour yet. The last test
  // turns away cells a stroke crosses again.
  if (!(p.a >= 0.5f && p == currentColor && p != q)) return false;
  // A cell whose alpha rounds up to one half but was not numbered is not in the list; painting
  // it would count a cell the picture does not have.
  if (!removeCell(*currentList, x + y * w)) return false;
  paintOrder.add(x + y * w);

  IsUserColorTheTexture = true;
  colorTexture2D->set_pixel(x, y, p);
  highlightedTexture2D->set_pixel(x, y, engine::Color::clear());

  // removeCell has already shortened the list, so the count and the fill below include this cell.
  ++totalColorPixels;
  showCellsLeft(currentIndex);
  setProgressFill((currentColorCounter - static_cast<float>(currentList->size())) /
                  currentColorCounter);
  setCompleteFill();
  if (currentList->empty()) {
    // The mark goes on first, because isTextureCompletlyColor may move currentColorButton to the
    // next colour.
    showFinishedMark(*currentColorButton);
    isTextureCompletlyColor();
  }
  return true;
}

void GameManager::flashWrongCell(int x, int y) {
  if (isDone || !canvas->active_self()) return;
  const engine::Color raw = originalTexture2D->get_pixel(x, y);
  if (raw.a < 0.5f) return;  // not numbered
  const engine::Color p = roundColor(raw);
  if (p == currentColor || p == roundColor(colorTexture2D->get_pixel(x, y))) return;
  const int32_t n = colorTrack.find(p);
  if (n < 0) return;
  Object* flash = flash_.get();
  if (!flash) {
    flash = &textTemplate.instantiate(*canvas);
    flash->set_name("Flash");
    flash_ = flash->weak();
  }
  flash->set_as_last_sibling();  // drawn over the number it copies
  std::string entry;
  appendNumberEntry(entry, n);
  if (symbols) entry = withSymbols(entry);
  if (auto* t = flash->get<engine::WorldText>()) {
    t->set_text(std::move(entry));
    t->color = kit::kAccent;
  }
  flash->set_local_position(
      {static_cast<float>(x) - offset.x, static_cast<float>(y) + kTextRowNudge - offset.y, 0});
  flash->set_active(true);
  flashButton(true);
  flashSeconds_ = kWrongCellFlashSeconds;
}

void GameManager::flashButton(bool on) {
  Object* button = flashedButton_.get();
  if (on && button != currentColorButton) {
    flashButton(false);  // a flash left on another button goes first
    button = currentColorButton;
    flashedButton_ = button ? button->weak() : engine::Weak<Object>{};
  }
  if (!button) return;
  if (Object* outline = button->find("Outline"))
    widgets::setImageColor(*outline, on ? kit::kAccent : kPaletteOutline);
  if (!on) flashedButton_ = {};
}

float GameManager::cellPixels() const {
  if (!mainCamera || !canvas || mainCamera->orthographic_size <= 0) return 0;
  const float viewPixels = mainCamera->screen_size.y * mainCamera->viewport.h;
  return std::abs(canvas->world_scale().x) * viewPixels / (2 * mainCamera->orthographic_size);
}

void GameManager::stepZoomHint() {
  // The view is sized once the set-up enables it; before that its zoom says nothing.
  if (isDone || isTextureComplete || !cameraHandler || !cameraHandler->enabled() || !Toast::current)
    return;
  Toast& toast = *Toast::current;
  const bool free = !panelShowing() && !toast.showing();
  switch (zoomHint_.step(cellPixels(), free)) {
    case ZoomHint::Say::Show:
      toast.Show(kZoomInMessage, kZoomInSeconds);
      break;
    case ZoomHint::Say::Hide:
      takeBackZoomHint();
      break;
    case ZoomHint::Say::Nothing:
      break;
  }
}

void GameManager::takeBackZoomHint() {
  // Only the message itself goes: another may have taken its place.
  Toast* toast = Toast::current;
  if (toast && toast->showing() && toast->toast_Text && toast->toast_Text->text == kZoomInMessage)
    toast->Hide();
}

void GameManager::stepNumberInks(bool now) {
  if (!numberInks_) return;
  // Not while the zoom changes: new texts would have the renderer draw every frame of the zoom
  // exactly instead of scaling the picture it kept; the first still frame splits.
  const float size = mainCamera ? mainCamera->orthographic_size : 0;
  const bool zooming = size != inkSize_;
  inkSize_ = size;
  if (zooming && !now) return;
  const engine::SpriteRenderer* grey = pictureRenderer();
  const int selected = currentColorButton ? currentIndex : -1;
  if (!numberInks_->update(grey ? grey->color.a : 1.0f, selected)) return;
  const auto show = [](const engine::Weak<Object>& o, const std::string& text) {
    if (Object* object = o.get())
      if (auto* t = object->get<engine::WorldText>(); t && t->text() != text) t->set_text(text);
  };
  for (std::size_t n = 0; n < inkTexts_.size(); ++n) {
    show(inkTexts_[n].dark, numberInks_->dark(n));
    show(inkTexts_[n].light, numberInks_->light(n));
  }
}

void GameManager::stepFlash() {
  if (flashSeconds_ <= 0) return;
  flashSeconds_ -= frameTime();
  if (flashSeconds_ > 0) {
    if (runtime) runtime->wake_after(flashSeconds_);
    return;
  }
  if (Object* flash = flash_.get()) flash->set_active(false);
  flashButton(false);
}

void GameManager::revealSelectedButton() {
  if (!currentColorButton) return;
  auto* scroll = colorButtonList->parent()->get<engine::ScrollView>();
  auto* button = currentColorButton->get<engine::RectTransform>();
  if (scroll && button) scroll->reveal(*button, kPaletteRevealPadding);
}

void GameManager::isTextureCompletlyColor() {
  isTextureComplete = true;
  // The finished colour's list is already empty in mapping, so the search cannot return it. No
  // result means that the whole picture is done.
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
