// SPDX-License-Identifier: Apache-2.0
// Quitting while the painting cannot be saved: the question, the painting kept for the next
// run when the run must end, and putting a kept painting back on its board.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "app/board/board_files.h"
#include "app/board/game_manager.h"
#include "app/board/progress_check.h"
#include "app/board/recovered_painting.h"
#include "app/catalogue/global_values.h"
#include "app/screens/animation_manager.h"
#include "app/screens/toast.h"
#include "engine/core/translate.h"
#include "engine/gfx/png_codec.h"
#include "engine/ui/text.h"

namespace tessera {

using engine::Object;

namespace {

// The picture on the board, as the save names it; nothing for a camera picture that the list
// does not know.
std::optional<PictureRef> boardPicture() {
  PictureRef ref;
  if (GlobalValues::isCameraSelected) {
    ref.camera = true;
    ref.fileNumber = cameraFileNumber(GlobalValues::cameraListTrack, GlobalValues::currentModel);
    if (ref.fileNumber < 0) return std::nullopt;
  } else {
    ref.category = GlobalValues::currentCategory;
    ref.picture = GlobalValues::currentModel;
  }
  return ref;
}

void setNote(engine::Object* panel, const char* note) {
  if (!panel || panel->child_count() == 0) return;
  if (engine::Object* o = panel->child(0)->find("Note"))
    if (auto* text = o->get<engine::Text>()) text->text = note;
}

}  // namespace

bool GameManager::savePanelShowing() const {
  return savePanel && savePanel->active_self();
}

bool GameManager::mayQuit() {
  if (discarded_ || !hasUnsavedPainting() || saveProgress()) return true;
  if (!savePanel) return true;  // nobody to ask: the way out saves once more
  // Asked again while the answer shrinks the panel away: it comes back.
  if (!savePanelShowing() || saveAnswered_) {
    saveAnswered_ = false;
    setNote(savePanel, kSaveFailedNote);
    savePanel->set_active(true);
    if (animationManager) animationManager->panelOpenAnimation(*savePanel);
  }
  return false;
}

void GameManager::tryAgain() {
  if (saveAnswered_ || !savePanelShowing()) return;
  playClick();
  if (hasUnsavedPainting() && !saveProgress()) {
    setNote(savePanel, kStillFailingNote);
    return;
  }
  saveAnswered_ = true;
  panelCloseAnimation(*savePanel);
  if (quit) quit();
}

void GameManager::quitWithoutSaving() {
  if (saveAnswered_ || !savePanelShowing()) return;
  playClick();
  saveAnswered_ = true;
  discarded_ = true;
  panelCloseAnimation(*savePanel);
  if (quit) quit();
}

bool GameManager::closeSavePanel() {
  if (!savePanelShowing()) return false;
  if (!saveAnswered_) {
    saveAnswered_ = true;
    panelCloseAnimation(*savePanel);
  }
  return true;
}

void GameManager::onEnd() {
  if (discarded_ || !hasUnsavedPainting() || saveProgress()) return;
  const auto picture = boardPicture();
  if (!recovery || !picture) {
    std::fprintf(stderr,
                 "tessera: the painting could not be saved, and there is nowhere to keep "
                 "it\n");
    return;
  }
  const std::string name = recoveryName(*picture);
  // A painting of this picture that an earlier run kept and nobody has restored yet (the board
  // was opened without Home's offer): its cells join this one's, so that neither is lost.
  engine::Texture layer = *colorTexture2D;
  engine::Texture earlier;
  if (auto bytes = recovery->read(name); bytes && engine::decode_png(*bytes, earlier).ok() &&
                                         checkProgress(earlier, *originalTexture2D).ok())
    for (int y = 0; y < layer.height(); ++y)
      for (int x = 0; x < layer.width(); ++x)
        if (layer.get_pixel(x, y).a == 0) layer.set_pixel(x, y, earlier.get_pixel(x, y));
  auto png = engine::encode_png(layer);
  auto kept = png ? recovery->keep(name, *png) : engine::Result<std::string>(png.error());
  if (kept)
    std::fprintf(stderr,
                 "tessera: the painting could not be saved; it was kept in %s and is offered back "
                 "at the next start\n",
                 kept->c_str());
  else
    std::fprintf(stderr, "tessera: the painting could not be saved or kept: %s\n",
                 kept.error().message.c_str());
}

std::optional<engine::Texture> GameManager::readKept(const std::string& name) {
  const auto bytes = recovery->read(name);  // sets an unreadable file aside itself
  engine::Texture decoded;
  if (bytes && engine::decode_png(*bytes, decoded).ok() &&
      checkProgress(decoded, *originalTexture2D).ok())
    return decoded;
  if (bytes) (void)recovery->set_aside(name, engine::RecoveryStore::kUnreadable);
  if (Toast::current) Toast::current->Show(kRecoveryUnreadableMessage, kSaveFailedSeconds);
  return std::nullopt;
}

bool GameManager::restoreRecoveredPainting() {
  if (!AcceptedRecovery::name) return false;
  const std::string name = *std::exchange(AcceptedRecovery::name, std::nullopt);
  const auto picture = boardPicture();
  if (!recovery || !picture || name != recoveryName(*picture) || progressReadOnly_) return false;
  if (storage && !mayOfferKept(*recovery, *storage, name, *picture)) {
    if (Toast::current) Toast::current->Show(kOlderKeptMessage, kSaveFailedSeconds);
    return false;
  }
  const auto layer = readKept(name);
  if (!layer) return false;
  putKeptOnBoard(name, *layer);
  return true;
}

bool GameManager::offerKeptPainting() {
  const auto picture = boardPicture();
  if (!recovery || !storage || !resumePanel || !picture || progressReadOnly_) return false;
  const std::string name = recoveryName(*picture);
  const auto kept = recovery->names();
  if (std::find(kept.begin(), kept.end(), name) == kept.end()) return false;
  if (!mayOfferKept(*recovery, *storage, name, *picture)) {
    if (Toast::current) Toast::current->Show(kOlderKeptMessage, kSaveFailedSeconds);
    return false;
  }
  offeredLayer_ = readKept(name);
  if (!offeredLayer_) return false;
  offeredName_ = name;
  // Discard goes on with the saved progress, checked now as the resume question would.
  (void)checkSavedProgress();
  if (resumePanel->child_count() > 0) {
    Object& box = *resumePanel->child(0);
    const auto say = [&box](const char* path, const char* words) {
      if (Object* o = box.find(path))
        if (auto* text = o->get<engine::Text>()) text->text = words;
    };
    say("Question", engine::tr(kRestoreQuestion));
    say("Yes/Label", _("Restore"));
    say("No/Label", _("Discard"));
  }
  resumePanel->set_active(true);
  if (animationManager) animationManager->panelOpenAnimation(*resumePanel);
  return true;
}

void GameManager::putKeptOnBoard(const std::string& name, const engine::Texture& layer) {
  if (storage && storage->exists(fileName)) {
    // The saved progress is never written over unkept, however old it looks.
    if (auto moved = storage->set_aside(fileName, kReplacedSuffix); moved) {
      std::fprintf(stderr, "tessera: the saved progress it replaces was kept as %s\n",
                   moved->c_str());
    } else {
      std::fprintf(stderr, "tessera: %s; this picture is not saved in this run\n",
                   moved.error().message.c_str());
      progressReadOnly_ = true;
    }
  }
  for (int y = 0; y < layer.height(); ++y)
    for (int x = 0; x < layer.width(); ++x) colorTexture2D->set_pixel(x, y, layer.get_pixel(x, y));
  colorTexture2D->apply();
  isColorTexture2DExist = true;
  IsUserColorTheTexture = true;
  texutreReading();
  // The kept files go once the painting is in the data folder; until then they stay.
  restoredName_ = name;
  const bool saved = saveProgress();
  if (Toast::current)
    Toast::current->Show(saved               ? kRestoredMessage
                         : progressReadOnly_ ? kProgressReadOnlyMessage
                                             : kSaveFailedMessage,
                         kSaveFailedSeconds);
}

void GameManager::forgetRestoredPainting() {
  if (restoredName_.empty() || !recovery) return;
  if (auto removed = recovery->remove(restoredName_); !removed)
    std::fprintf(stderr, "tessera: %s\n", removed.error().message.c_str());
  restoredName_.clear();
}

}  // namespace tessera
