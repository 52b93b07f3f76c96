// SPDX-License-Identifier: Apache-2.0
#include "app/home/restore_offer.h"

#include <algorithm>
#include <cstdio>

#include "app/audio/music_manager.h"
#include "app/catalogue/global_values.h"
#include "app/catalogue/loading_script.h"
#include "app/catalogue/storage_layout.h"
#include "app/screens/toast.h"
#include "app/screens/ui_kit.h"
#include "engine/core/translate.h"
#include "engine/runtime/engine.h"
#include "engine/ui/text.h"

namespace tessera {

void RestoreOffer::start() {
  (void)offerNext();  // none kept: nothing shows
}

bool RestoreOffer::showing() const {
  return panel && panel->active_self();
}

void RestoreOffer::click() {
  if (MusicManager::musicController) MusicManager::musicController->click();
}

bool RestoreOffer::offerNext() {
  if (!recovery || !panel) return false;
  for (const std::string& name : recovery->names()) {
    const auto picture = pictureOfRecoveryName(name);
    // A camera picture deleted since keeps its painting on disk, unoffered.
    if (!picture || (picture->camera &&
                     !(storage && storage->exists(files::cameraGreyscale(picture->fileNumber)))))
      continue;
    // One older than the progress it would replace is set aside, not offered.
    if (storage && !mayOfferKept(*recovery, *storage, name, *picture)) {
      if (Toast::current) Toast::current->Show(kOlderKeptMessage, kOlderKeptSeconds);
      continue;
    }
    name_ = name;
    picture_ = *picture;
    answered_ = false;
    if (engine::Object* note = panel->child(0)->find("Picture"))
      if (auto* text = note->get<engine::Text>()) text->text = pictureTitle(picture_);
    panel->set_active(true);
    animationManager->panelOpenAnimation(*panel);
    return true;
  }
  return false;
}

void RestoreOffer::yes() {
  // The panel stays live while it shrinks, so a second press can still arrive here; answered_
  // drops it.
  if (answered_ || !showing()) return;
  answered_ = true;
  click();
  if (picture_.camera) {
    // The board finds a camera picture through the list of camera pictures: load it here,
    // without the picture list that the loader opens after it.
    auto& track = GlobalValues::cameraListTrack;
    if (track.empty())
      if (LoadingScript* loader = LoadingScript::instance()) {
        // The loader outlives this call, so its own callback is put back afterwards; otherwise its
        // later loads would open no screen.
        auto open = std::exchange(loader->loadScreen, [](std::string_view) {});
        loader->loadAllCameraSprites();
        loader->loadScreen = std::move(open);
      }
    const auto at = std::find(track.begin(), track.end(), picture_.fileNumber);
    // The kept painting is not removed here: the panel just closes, and no other painting is
    // offered after it.
    if (at == track.end()) {
      std::fprintf(stderr, "tessera: the photo of the kept painting %s is gone\n", name_.c_str());
      animationManager->panelCloseAnimation(*panel, [p = panel->weak()] {
        if (p) p.get()->set_active(false);
      });
      return;
    }
    GlobalValues::isCameraSelected = true;
    // The model is a position in the list, not the file number: with 4, 7, 9 in the list, file 7
    // gives 1.
    GlobalValues::currentModel = static_cast<int32_t>(at - track.begin());
    GlobalValues::selectedCameraModelIndex = GlobalValues::currentModel;
  } else {
    GlobalValues::isCameraSelected = false;
    GlobalValues::currentCategory = picture_.category;
    GlobalValues::currentModel = picture_.picture;
    GlobalValues::selectedModelsIndex[static_cast<std::size_t>(picture_.category)] =
        picture_.picture;
  }
  // The load names only the screen, so the selection and this name must be set before it.
  AcceptedRecovery::name = name_;
  (void)engine().load("Main");  // a screen that cannot load is reported by the main loop
}

void RestoreOffer::no() {
  if (answered_ || !showing()) return;
  answered_ = true;
  click();
  if (auto removed = recovery->remove(name_); !removed)
    std::fprintf(stderr, "tessera: %s\n", removed.error().message.c_str());
  // The next offer reuses this panel, so it waits until the close has ended. Screen and panel may
  // be gone by then, hence the two weak handles.
  animationManager->panelCloseAnimation(*panel, [weak = weak_as(this), p = panel->weak()] {
    if (!weak || !p) return;
    p.get()->set_active(false);
    (void)weak->offerNext();  // the next kept painting, if there is one
  });
}

RestoreOffer& makeRestoreOffer(engine::Object& canvas, engine::RecoveryStore* recovery,
                               const engine::Storage* storage) {
  engine::Object& panel = kit::panel(canvas, "RestorePanel", {920, 640});
  engine::Object& card = *panel.child(0);
  kit::label(card, "Question", engine::tr(RestoreOffer::kQuestion), 52, kit::kInk, {0.5f, 1},
             {0, -150}, {840, 150})
      .font = kit::kBoldFont;
  kit::label(card, "Picture", "", 44, kit::kAccent, {0.5f, 1}, {0, -290}, {840, 64});
  kit::label(card, "Note", _("It could not be saved last time."), 36, kit::kMuted, {0.5f, 1},
             {0, -360}, {840, 60});
  // On the canvas, which is always active, so that it starts with the screen.
  auto& offer = canvas.add<RestoreOffer>();
  offer.panel = &panel;
  offer.recovery = recovery;
  offer.storage = storage;
  kit::pillButton(card, "No", _("Discard"), false, {0.5f, 0}, {-200, 110}, {360, 120},
                  [&offer] { offer.no(); });
  kit::pillButton(card, "Yes", _("Restore"), true, {0.5f, 0}, {200, 110}, {360, 120},
                  [&offer] { offer.yes(); });
  return offer;
}

}  // namespace tessera
