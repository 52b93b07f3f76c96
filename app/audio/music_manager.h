// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"
#include "engine/services/preferences.h"
#include "engine/services/resources.h"

namespace tessera {

// Background music and sound effects for the whole app, on the long-lived music object.
// Music and effects are switched by muting their sources, never by stopping them, so a
// muted track keeps its place. The track number and both switches live in the preferences.
class MusicManager : public engine::Component {
 public:
  // The one controller, set when the music object starts.
  static inline MusicManager* musicController = nullptr;

  bool isMusicOn = false;
  bool isSoundOn = false;
  engine::AudioSource* backgroundSource = nullptr;
  engine::AudioSource* clickSource = nullptr;
  engine::AudioSource* colorButtonSource = nullptr;
  engine::AudioSource* completionSource = nullptr;
  std::shared_ptr<engine::AudioClip> success;
  std::shared_ptr<engine::AudioClip> completion;

  // Services, set by the music object's template. Without a device every clip is absent.
  engine::Preferences* preferences = nullptr;
  const engine::Resources* resources = nullptr;
  engine::AudioDevice* audio = nullptr;

  ~MusicManager() override;

  void click();
  void colorButtonSound();
  void completionSound();
  void successSound();
  void musicOn();
  void musicOff();
  void soundOn();
  void soundOff();
  void musicSetting();
  void soundSetting();
  void changeBackgroundMusic(int identifier);

 protected:
  void start() override;

 private:
  void loadBackgroundTrack();
  std::shared_ptr<engine::AudioClip> load(const std::string& path) const;
};

}  // namespace tessera
