// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/list_manager.h"

#include "app/audio/music_manager.h"
#include "app/catalogue/global_values.h"
#include "app/catalogue/storage_layout.h"
#include "app/screens/keys_overlay.h"
#include "app/screens/screen_change.h"
#include "app/screens/ui_kit.h"
#include "engine/runtime/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tessera {
namespace {

// Controls the picture list: what is visible when it opens, which pictures the chips leave in it,
// and where going back leads. The list and the camera view take turns on one screen, and whether
// canvas is active tells which one is open. Both the back button and the back key end in
// backAction, but the key closes an open panel first.
void click() {
  if (MusicManager::musicController) MusicManager::musicController->click();
}

// Null is allowed, so callers can pass objects that a layout leaves out.
void show(engine::Object* o, bool active) {
  if (o) o->set_active(active);
}

}  // namespace

void ListManager::start() {
  // Every list opens whole, so the row of the picture opened last is where it was.
  GlobalValues::shownPictures.reset();
  show(filters, !GlobalValues::isCameraSelected);
  ++GlobalValues::numberofScreenOpen;
  // Tested for equality, so a fourth or later opening does not ask. A non-zero kRemindLater, which
  // yesRating stores once the store page has opened, also keeps the panel away.
  if (GlobalValues::numberofScreenOpen == kRatingOpening && preferences &&
      preferences->get_int(prefs::kRemindLater, prefs::kRemindLaterDefault) == 0 && ratingPanel) {
    ratingPanel->set_active(true);
    ratingClosing_ = false;
    if (animationManager) animationManager->panelOpenAnimation(*ratingPanel);
  }
  if (!GlobalValues::isCameraSelected) return;
  show(cameraObject, true);
  // No camera pictures yet: the list says what to do and offers the camera, rather than
  // opening it unasked (a new user lands in a live webcam with no way to tell why).
  showEmptyList();
}

void ListManager::showEmptyList() {
  const bool empty = GlobalValues::isCameraSelected && GlobalValues::cameraList.empty() &&
                     !(canvas && canvas->active_self());
  // Changed only when the state differs, because update comes through here each frame.
  if (emptyObject && emptyObject->active_self() != empty) emptyObject->set_active(empty);
  if (empty) show(galleryObject, false);
}

void ListManager::update() {
  // Checked again each frame, so the message follows cameraList when pictures are added or deleted
  // while the screen is open.
  showEmptyList();
  // A true result means the overlay has used this frame, so the same key press does not also close
  // a panel or leave the screen.
  if (keysOverlay && keysOverlay->step()) return;
  if (!input || !input->back_pressed()) return;
  if (ratingPanel && ratingPanel->active_self()) {
    panelCloseAnimation(*ratingPanel);
  } else if (deletePanel && deletePanel->active_self()) {
    panelCloseAnimation(*deletePanel);
  } else {
    backAction(Via::BackKey);
  }
}

void ListManager::back() {
  click();
  backAction(Via::BackButton);
}

void ListManager::backAction(Via via) {
  if (canvas && canvas->active_self()) {
    if (cameraController && cameraController->state() == CameraControl::State::Previewing) {
      cameraController->StartCapturing();  // from the preview back to the live camera
      return;
    }
    // Back to the list, which says what to do when it is still empty.
    if (cameraController) cameraController->StopCapturing();
    show(scroller ? &scroller->object() : nullptr, true);
    show(cameraObject, true);
    // The hint comes back with the on-screen button but not with the back key.
    show(galleryObject, via == Via::BackButton);
    show(canvas, false);
    // Must come after the camera view is hidden, since the message does not count as due while
    // that view is active. It also hides the hint again when there are no pictures.
    showEmptyList();
    return;
  }
  // With a single category there is nothing to choose, so the way back skips the category screen,
  // as Home::Play does on the way in.
  if (GlobalValues::categories.size() > 1 && !GlobalValues::isCameraSelected)
    loadScreen("Category");
  else
    loadScreen("Home");
}

void ListManager::setFilter(ListFilter filter) {
  if (GlobalValues::isCameraSelected) return;
  click();
  const auto c = static_cast<std::size_t>(GlobalValues::currentCategory);
  // No selection at all stands for the whole list, which also covers a category that has no facts.
  if (filter == ListFilter::All || c >= GlobalValues::listFacts.size())
    GlobalValues::shownPictures.reset();
  else
    GlobalValues::shownPictures = filteredPictures(filter, GlobalValues::listFacts[c]);
  for (std::size_t i = 0; i < filterChips.size(); ++i) {
    engine::Button* chip = filterChips[i];
    if (!chip) continue;
    const bool on = kListFilters[i] == filter;
    if (auto* image = chip->object().get<engine::Image>())
      image->color = on ? kit::kAccent : kit::kTrack;
    if (engine::Object* label = chip->object().find("Label"))
      if (auto* text = label->get<engine::Text>())
        text->color = on ? engine::Color::white() : kit::kInk;
  }
  if (simpleDemo) {
    // The rows are counted after shownPictures has changed and before LoadLargeData, which builds
    // exactly totalCells rows.
    simpleDemo->totalCells = GlobalValues::requiredDataBlocks(simpleDemo->columns);
    simpleDemo->LoadLargeData();
  }
}

void ListManager::startCapturing() {
  click();
  if (cameraController) cameraController->StartCapturing();
  show(scroller ? &scroller->object() : nullptr, false);
  show(galleryObject, false);
  show(cameraObject, false);
  // Comes after StartCapturing, because the message goes away only if the camera view is active by
  // now.
  showEmptyList();
  switchIfSeveralCameras();
}

void ListManager::switchIfSeveralCameras() {
  if (cameraController && cameraController->deviceCount() > 1) cameraController->SwitchCamera();
}

void ListManager::loadScreen(std::string_view name) {
  openScreen(engine(), name);
}

}  // namespace tessera
