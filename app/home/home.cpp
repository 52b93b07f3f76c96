// SPDX-License-Identifier: Apache-2.0
#include "app/home/home.h"

#include <algorithm>
#include <string>

#include "app/audio/music_manager.h"
#include "app/catalogue/finished_count.h"
#include "app/catalogue/global_values.h"
#include "app/catalogue/loading_script.h"
#include "app/catalogue/settings.h"
#include "app/catalogue/storage_layout.h"
#include "app/home/restore_offer.h"
#include "app/links/most_used_method.h"
#include "app/screens/keys_overlay.h"
#include "app/screens/languages.h"
#include "app/screens/screen_change.h"
#include "app/screens/ui_kit.h"
#include "app/screens/video_tutorial.h"
#include "app/share/share_sheet.h"
#include "app/share/share_updated.h"
#include "engine/core/translate.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace tessera {

// Starts a run and drives the home screen. startRun does the work needed once: it makes the music
// object and fills the picture lists, and isMusicActive turns later calls into no-ops that return
// null. Home::start uses it on the first visit and otherwise matches the toggles to the running
// controller. Panels open through openPanel and close through panelCloseAnimation and then
// setActiveFalse, with closing_ holding those in between. update gives each back press to the
// first thing open, in a fixed order, and offers to quit when nothing is.
engine::Object* startRun(engine::Object& screenRoot, const engine::Template& musicTemplate) {
  if (GlobalValues::isMusicActive) return nullptr;
  engine::Object* made = nullptr;
  if (musicTemplate) {
    made = &musicTemplate.instantiate(screenRoot);
    made->set_name("Music");
    // Kept at once, not only when the controller starts, so that a screen load in the first
    // frame cannot take it away.
    if (screenRoot.scene()) screenRoot.scene()->keep_across_screens(*made);
  }
  GlobalValues::initializeListOfList();
  GlobalValues::isMusicActive = true;
  return made;
}

void startRunOnBoard(engine::Engine& engine, const engine::Template& musicTemplate,
                     const engine::Preferences& preferences) {
  startRun(engine.scene().root(), musicTemplate);
  // Looked up by name because startRun returns null when the run has already begun, although its
  // music object may still be there.
  engine::Object* music = engine.scene().find("Music");
  if (!music) return;
  // The saved switches, applied once the music controller has started, as the home screen
  // does; the sources stay muted for a switch that is off.
  engine.after(*music, Home::kSettingsDelay, [&preferences] {
    // Read when the delay is over, as the controller may not be registered before. The preferences
    // are held by reference and must outlive the delay.
    auto* controller = MusicManager::musicController;
    if (!controller) return;
    if (preferences.get_int(prefs::kIsMusicOn, prefs::kIsMusicOnDefault) == 1) {
      // Cleared first, so that musicSetting takes the music from off to on whatever the flag said
      // before.
      controller->isMusicOn = false;
      controller->musicSetting();
    }
    if (preferences.get_int(prefs::kIsSoundOn, prefs::kIsSoundOnDefault) == 1) {
      controller->isSoundOn = false;
      controller->soundSetting();
    }
  });
}

void Home::start() {
  showSelectedTrack();
  if (symbols && preferences)
    symbols->set_is_on(preferences->get_int(prefs::kIsSymbolsOn, prefs::kIsSymbolsOnDefault) == 1);
  // languageChosen sets this before it loads the screen again, so the settings come back in the
  // new language. It is cleared at once, so that a later visit does not open them too.
  if (reopenSettings_) {
    reopenSettings_ = false;
    setting();
  }
  if (!GlobalValues::isMusicActive) {
    engine::Object* made = startRun(scene().root(), musicTemplate);
    // The loader is taken from the object just made rather than from instance(), which the return
    // path uses.
    showFinished(made ? made->get<LoadingScript>() : nullptr);
    // By then the music controller has started and registered itself.
    engine().after(object(), kSettingsDelay, [this] { userSetting(); });
    return;
  }
  showFinished(LoadingScript::instance());
  // A return to this screen: the toggles show what the controller has, and switching them on
  // runs the controller's setting again, which leaves the sound as it is.
  MusicManager* controller = MusicManager::musicController;
  if (!controller) return;
  if (controller->isMusicOn) {
    controller->isMusicOn = false;
    if (music) music->set_is_on(true);
  }
  if (controller->isSoundOn) {
    controller->isSoundOn = false;
    if (sound) sound->set_is_on(true);
  }
}

void Home::showFinished(const LoadingScript* loader) {
  // Without a loader or its storage there is nothing to count, and the label keeps the text it
  // has.
  if (!finished || !loader || !loader->storage) return;
  int total = 0;
  // The total runs over the catalogue's categories: 20, 30 and 10 models make "of 60".
  for (const int32_t n : GlobalValues::totalModels) total += n;
  const int done = finishedPictures(*loader->storage, loader->resources);
  finished->text = engine::format(_("%1$d of %2$d finished"), done, total);
}

// The first visit's counterpart of the callback in startRunOnBoard. It goes through the toggles,
// so that they show the saved state and their listeners switch the sound on. A switch saved as off
// needs no action here.
void Home::userSetting() {
  MusicManager* controller = MusicManager::musicController;
  if (!controller || !preferences) return;
  if (preferences->get_int(prefs::kIsMusicOn, prefs::kIsMusicOnDefault) == 1) {
    controller->isMusicOn = false;
    if (music) music->set_is_on(true);
  }
  if (preferences->get_int(prefs::kIsSoundOn, prefs::kIsSoundOnDefault) == 1) {
    controller->isSoundOn = false;
    if (sound) sound->set_is_on(true);
  }
}

void Home::update() {
  // The overlay comes first; when it reports that it used the frame, the key does nothing else.
  if (keysOverlay && keysOverlay->step()) return;
  if (!input || !input->back_pressed() || quitting_) return;
  if (restoreOffer && restoreOffer->showing()) return;  // answered with its own buttons
  // A share sheet that was open has now used the press, so what lies beneath it stays as it is.
  if (closeShareSheet()) return;
  // Asked before the settings, because openLanguages leaves the settings panel open and one press
  // should close just one of the two.
  if (languagePanel && languagePanel->active_self()) {
    // A press during the shrinking is still used up by the panel, but does not start its animation
    // again.
    if (!closing(*languagePanel)) panelCloseAnimation(*languagePanel);
    return;
  }
  const bool settings = settingPanel && settingPanel->active_self();
  const bool tutorial = tutorialPanel && tutorialPanel->active_self();
  if (settings || tutorial) {
    if (settings) panelCloseAnimation(*settingPanel);
    if (tutorial) {
      // As its close button, without the click: the video stops and the panel shrinks away.
      if (auto* video = tutorialPanel->get<VideoTutorial>()) {
        if (video->videoPlayer) video->videoPlayer->stop();
        // The tutorial runs its own close, so its panel does not enter closing_ here; the branch
        // below serves a panel without that component.
        video->panelCloseAnimation(*tutorialPanel);
      } else {
        panelCloseAnimation(*tutorialPanel);
      }
    }
    return;
  }
  if (!exitPanel) return;
  // Escape on "Leave Tessera?" means stay, as in every desktop dialog.
  if (exitPanel->active_self())
    no();
  else
    openPanel(*exitPanel);
}

void Home::click() {
  if (MusicManager::musicController) MusicManager::musicController->click();
}

void Home::openPanel(engine::Object& panel) {
  std::erase(closing_, &panel);  // an opening cancels a close that is under way
  panel.set_active(true);
  animationManager->panelOpenAnimation(panel);
}

void Home::Play() {
  click();
  // Set before any screen loads, because the list's title, contents and back route depend on it.
  GlobalValues::isCameraSelected = false;
  // A single category needs no choosing and goes straight to its list. With none the category
  // screen opens as well, since the test is for exactly one.
  if (GlobalValues::categories.size() != 1) {
    openScreen(engine(), "Category");
    return;
  }
  const auto c = static_cast<std::size_t>(GlobalValues::currentCategory);
  // An index out of range counts like an empty list: the pictures are loaded first instead of
  // opening a list with nothing in it.
  if (c < GlobalValues::listofList.size() && !GlobalValues::listofList[c].empty())
    openScreen(engine(), "Gallery");
  else if (LoadingScript* loader = LoadingScript::instance())
    loader->loadAllSprites();
}

void Home::cameraRoll() {
  // Without a permission service there is nothing to ask, so the camera pictures open directly.
  if (!permissions) {
    click();
    cameraFunctionality();
    return;
  }
  switch (permissions->state(kCameraPermission)) {
    case engine::PermissionState::Granted:
      click();
      cameraFunctionality();
      break;
    case engine::PermissionState::MayAsk:
      // The answer can arrive after this screen has gone, so the callback holds a weak reference
      // and does nothing when the object no longer exists. A refusal leaves the screen unchanged.
      permissions->request(kCameraPermission, [weak = weak_as(this)](bool granted) {
        if (granted && weak) weak->cameraFunctionality();
      });
      break;
    case engine::PermissionState::Denied:
      // Asking is no longer possible in this state, so the user is taken to where the permission
      // can be changed.
      permissions->open_app_settings();
      break;
  }
}

void Home::cameraFunctionality() {
  // ListManager::start reads this flag to choose camera mode, so it is set before the screen
  // opens.
  GlobalValues::isCameraSelected = true;
  if (!GlobalValues::cameraList.empty())
    openScreen(engine(), "Gallery");
  else if (LoadingScript* loader = LoadingScript::instance())
    loader->loadAllCameraSprites();
}

void Home::setting() {
  click();
  const MusicManager* controller = MusicManager::musicController;
  // Worked out at each opening: the note shows when there is no controller or the controller has
  // no audio.
  if (noSoundDevice) noSoundDevice->set_active(!controller || !controller->audio);
  if (settingPanel) openPanel(*settingPanel);
}

void Home::openLanguages() {
  if (!languagePanel) return;
  click();
  openPanel(*languagePanel);
}

void Home::languageChosen(int32_t id) {
  if (!preferences || quitting_) return;
  click();
  // Stored before the screen loads again, so that its texts are built in the chosen language.
  chooseLanguage(*preferences, id);
  reopenSettings_ = true;
  openScreen(engine(), "Home");
}

void Home::closeSettingPanel() {
  // A second press while the panel shrinks gives neither a click nor a new animation.
  if (!settingPanel || closing(*settingPanel)) return;
  click();
  panelCloseAnimation(*settingPanel);
}

void Home::musicFunction() {
  if (MusicManager::musicController) MusicManager::musicController->musicSetting();
}

void Home::soundFunction() {
  if (MusicManager::musicController) MusicManager::musicController->soundSetting();
}

void Home::symbolsFunction(bool on) {
  // Stored as 1 or 0; start compares with 1 to set the toggle.
  if (preferences) keepSetting(*preferences, prefs::kIsSymbolsOn, on ? 1 : 0);
}

void Home::musicSelection(int identifier) {
  MusicManager* controller = MusicManager::musicController;
  if (controller) controller->changeBackgroundMusic(identifier);
  // A tune picked is a tune to hear: with music off, the switch turns it on (and is saved).
  if (controller && !controller->isMusicOn) {
    // Only a toggle that stands off can be switched on to reach its listener. With no toggle, or
    // one that already shows on while the controller is off, the controller is called directly.
    if (music && !music->is_on()) {
      music->set_is_on(true);  // its listener turns the music on
    } else {
      controller->musicSetting();
    }
  }
  // Comes after the change of tune, because the highlight is drawn from the saved identifier.
  showSelectedTrack();
}

void Home::showSelectedTrack() {
  const int playing =
      preferences ? preferences->get_int(prefs::kMusicIdentifier, prefs::kMusicIdentifierDefault)
                  : prefs::kMusicIdentifierDefault;
  for (std::size_t i = 0; i < trackButtons.size(); ++i) {
    if (!trackButtons[i]) continue;
    // A button's position is its track's identifier: identifier 2 marks trackButtons[2], and one
    // beyond the last button marks none. Empty places are skipped without shifting the numbers.
    const bool selected = static_cast<int>(i) == playing;
    trackButtons[i]->color = selected ? kit::kAccent : kit::kTrack;
    if (engine::Object* label = trackButtons[i]->object().find("Label"))
      if (auto* text = label->get<engine::Text>())
        text->color = selected ? engine::Color::white() : kit::kInk;
  }
}

void Home::yes() {
  click();
  // The first press decides: quit runs once, and from then on update and languageChosen ignore
  // input as well.
  if (quitting_) return;
  quitting_ = true;
  if (quit) quit();
}

void Home::no() {
  // Serves both the button and the back key, so a key pressed while the panel shrinks is dropped
  // here.
  if (!exitPanel || closing(*exitPanel)) return;
  click();
  panelCloseAnimation(*exitPanel);
}

void Home::openUrl(const std::string& url) {
  // An empty link means there is no page to open, and nothing happens.
  if (urls && !url.empty()) (void)urls->open_url(url);  // the platform reports a failure
}

void Home::likeUs() {
  click();
  if (MostUsedMethod::Instance) openUrl(MostUsedMethod::Instance->getlikeUsLink());
}

void Home::rateUs() {
  click();
  if (const auto& links = MostUsedMethod::Instance)
    openUrl(links->getRateUsLink(links->settings().packageIdentifier));
}

void Home::shareUs() {
  click();
  // Without an icon the sharing captures the screen instead.
  if (ShareUpdated::instance) ShareUpdated::instance->ShareScreenshotWithText(icon.get());
}

// Compares addresses, so it tells whether this very panel has begun to close and is not yet
// hidden.
bool Home::closing(const engine::Object& panel) const {
  return std::find(closing_.begin(), closing_.end(), &panel) != closing_.end();
}

void Home::panelCloseAnimation(engine::Object& panel) {
  // Entered once however often a close is asked for, as update can ask again while the settings
  // panel is still shrinking.
  if (!closing(panel)) closing_.push_back(&panel);
  closePanel(animationManager.get(), *this, panel);
}

void Home::setActiveFalse(engine::Object& panel) {
  // Ends the close; without this, closing() would stay true and the panel's close button would do
  // nothing.
  std::erase(closing_, &panel);
  panel.set_active(false);
}

}  // namespace tessera
