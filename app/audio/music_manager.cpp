// SPDX-License-Identifier: Apache-2.0
#include "app/audio/music_manager.h"

#include "app/catalogue/settings.h"
#include "app/catalogue/storage_layout.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace tessera {

MusicManager::~MusicManager() {
  if (musicController == this) musicController = nullptr;
}

void MusicManager::start() {
  loadBackgroundTrack();
  if (backgroundSource) backgroundSource->play();
  scene().keep_across_screens(object());
  musicController = this;
}

std::shared_ptr<engine::AudioClip> MusicManager::load(const std::string& path) const {
  if (!audio || !resources) return nullptr;
  return engine::load_clip(*audio, *resources, path);
}

void MusicManager::loadBackgroundTrack() {
  const int number =
      preferences ? preferences->get_int(prefs::kMusicIdentifier, prefs::kMusicIdentifierDefault)
                  : prefs::kMusicIdentifierDefault;
  // A number without a track leaves the source without a clip: silent. The track is streamed
  // as it plays, never decoded whole.
  if (!backgroundSource) return;
  backgroundSource->set_clip(
      audio && resources ? engine::load_music(*audio, *resources, resources::musicTrack(number))
                         : nullptr);
}

void MusicManager::click() {
  if (clickSource) clickSource->play();
}

void MusicManager::colorButtonSound() {
  if (colorButtonSource) colorButtonSource->play();
}

void MusicManager::completionSound() {
  if (!completionSource) return;
  if (completionSource->clip() != completion) completionSource->set_clip(completion);
  completionSource->play();
}

void MusicManager::successSound() {
  if (!completionSource) return;
  completionSource->set_clip(success);
  completionSource->play();
}

void MusicManager::musicOn() {
  if (backgroundSource) backgroundSource->set_mute(false);
}

void MusicManager::musicOff() {
  if (backgroundSource) backgroundSource->set_mute(true);
}

void MusicManager::soundOn() {
  for (engine::AudioSource* s : {clickSource, completionSource, colorButtonSource})
    if (s) s->set_mute(false);
}

void MusicManager::soundOff() {
  for (engine::AudioSource* s : {clickSource, completionSource, colorButtonSource})
    if (s) s->set_mute(true);
}

void MusicManager::musicSetting() {
  if (isMusicOn)
    musicOff();
  else
    musicOn();
  isMusicOn = !isMusicOn;
  // A failed write is reported once by the store; the setting holds for this run.
  if (preferences) keepSetting(*preferences, prefs::kIsMusicOn, isMusicOn ? 1 : 0);
}

void MusicManager::soundSetting() {
  if (isSoundOn)
    soundOff();
  else
    soundOn();
  isSoundOn = !isSoundOn;
  // A failed write is reported once by the store; the setting holds for this run.
  if (preferences) keepSetting(*preferences, prefs::kIsSoundOn, isSoundOn ? 1 : 0);
}

void MusicManager::changeBackgroundMusic(int identifier) {
  // A failed write is reported once by the store; the track plays for this run.
  if (preferences) keepSetting(*preferences, prefs::kMusicIdentifier, identifier);
  loadBackgroundTrack();
  if (backgroundSource) backgroundSource->play();  // a muted source stays muted
}

}  // namespace tessera
