// SPDX-License-Identifier: Apache-2.0
#include "app/audio/music_manager.h"
#include "app/catalogue/global_values.h"
#include "app/catalogue/loading_script.h"
#include "app/catalogue/settings.h"
#include "app/catalogue/storage_layout.h"
#include "app/gallery/list_manager.h"
#include "app/links/most_used_method.h"
#include "app/screens/toast.h"
#include "engine/core/translate.h"

namespace tessera {
namespace {

// Opens and closes the rating and delete panels and carries out their answers. A close begins in
// panelCloseAnimation, which raises the panel's closing flag, and ends in setActiveFalse, which
// hides the panel and lowers the flag. In between, the panel's buttons return early, so a second
// press neither repeats the answer nor restarts the animation.
void click() {
  if (MusicManager::musicController) MusicManager::musicController->click();
}

constexpr float kMessageSeconds = 1.5f;

}  // namespace

// Null for a panel that is neither of the two; callers then simply skip the flag.
bool* ListManager::closingFlag(const engine::Object& panel) {
  if (&panel == ratingPanel) return &ratingClosing_;
  if (&panel == deletePanel) return &deleteClosing_;
  return nullptr;
}

void ListManager::noRating() {
  if (!ratingPanel || ratingClosing_) return;
  click();
  panelCloseAnimation(*ratingPanel);
}

void ListManager::yesRating() {
  if (!ratingPanel || ratingClosing_) return;
  click();
  // Starts as the message for missing links or a missing opener. A successful open empties it, and
  // the empty text is what marks success below.
  std::string failure = _("The store page is not set up");
  if (MostUsedMethod* links = MostUsedMethod::Instance.get(); links && urlOpener) {
    const auto opened =
        urlOpener->open_url(links->getRateUsLink(links->settings().packageIdentifier));
    failure = opened.ok() ? "" : opened.error().message;
  }
  // The panel closes whether or not the page opened; only the preference depends on the outcome.
  panelCloseAnimation(*ratingPanel);
  if (failure.empty()) {
    // The preference is kept for this run even when it cannot be written; the store reports.
    if (preferences) keepSetting(*preferences, prefs::kRemindLater, 1);
  } else if (Toast::current) {
    // Not opened: say why, and ask again in a later run.
    Toast::current->Show(failure, kMessageSeconds);
  }
}

void ListManager::openDeletePanel() {
  if (!deletePanel) return;
  click();
  deletePanel->set_active(true);
  // Clears a close that was still under way, or the buttons of the reopened panel would not
  // answer.
  deleteClosing_ = false;
  if (animationManager) animationManager->panelOpenAnimation(*deletePanel);
}

void ListManager::closeDeletePanel() {
  if (!deletePanel || deleteClosing_) return;
  click();
  panelCloseAnimation(*deletePanel);
}

void ListManager::deleteTexture() {
  if (!deletePanel || deleteClosing_) return;
  click();
  LoadingScript* loader = LoadingScript::instance();
  if (loader && !loader->deleteTextureFromPersistentDataPath() && Toast::current)
    Toast::current->Show(N_("The picture could not be deleted"), kMessageSeconds);
  GlobalValues::requiredDataBlocks();  // the new picture count, for the cells to hide
  if (simpleDemo) simpleDemo->LoadLargeDataButton_OnClick();
  // The closing flag is still down here, so this call passes its own guard and starts the close.
  closeDeletePanel();
}

void ListManager::panelCloseAnimation(engine::Object& panel) {
  // Raised before the close starts, so that setActiveFalse, which lowers it, has the last word.
  if (bool* flag = closingFlag(panel)) *flag = true;
  closePanel(animationManager, *this, panel);
}

void ListManager::setActiveFalse(engine::Object& panel) {
  panel.set_active(false);
  if (bool* flag = closingFlag(panel)) *flag = false;
}

}  // namespace tessera
