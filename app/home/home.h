// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/screens/animation_manager.h"
#include "engine/gfx/texture.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "engine/services/permissions.h"
#include "engine/services/preferences.h"
#include "engine/services/url_opener.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {
class Engine;
}  // namespace engine

namespace tessera {

class KeysOverlay;

// The home screen's controller: play, the camera pictures, the settings and exit panels, the
// links. On its first start in a run it makes the long-lived music object and the picture lists.
class RestoreOffer;

class LoadingScript;

class Home : public engine::Component {
 public:
  static constexpr const char* kCameraPermission = "android.permission.CAMERA";
  static constexpr double kSettingsDelay = 0.05;

  // Set in the layout.
  std::shared_ptr<engine::Texture> icon;
  engine::Object* exitPanel = nullptr;
  engine::Text* finished = nullptr;  // "k of 714 finished"
  engine::Object* settingPanel = nullptr;
  engine::Object* languagePanel = nullptr;  // opened from the settings' language row
  engine::Object* tutorialPanel = nullptr;
  RestoreOffer* restoreOffer = nullptr;  // the last session's unsaved painting, offered back
  engine::Template musicTemplate;        // the music object with its picture loader
  engine::Toggle* music = nullptr;
  engine::Toggle* sound = nullptr;
  engine::Toggle* symbols = nullptr;  // the "Symbols" setting: shapes beside the board's numbers
  engine::Object* noSoundDevice = nullptr;   // the settings panel's note, without a device
  std::vector<engine::Image*> trackButtons;  // one per background track, by identifier
  std::unique_ptr<AnimationManager> animationManager = std::make_unique<AnimationManager>();

  // Services, set in the layout.
  const engine::Input* input = nullptr;
  KeysOverlay* keysOverlay = nullptr;  // the "?" list of keys, stepped first
  engine::Preferences* preferences = nullptr;
  engine::Permissions* permissions = nullptr;
  engine::UrlOpener* urls = nullptr;
  std::function<void()> quit;

  void Play();
  void cameraRoll();
  void setting();
  void closeSettingPanel();
  void openLanguages();
  // Keeps and applies the language, and makes the screen again in it, settings open.
  void languageChosen(int32_t id);
  void musicFunction();
  void soundFunction();
  // Keeps the "Symbols" switch's state; the board reads it when it opens.
  void symbolsFunction(bool on);
  void musicSelection(int identifier);
  void yes();
  void no();
  void likeUs();
  void rateUs();
  void shareUs();

  void userSetting();
  void cameraFunctionality();
  void panelCloseAnimation(engine::Object& panel);
  void setActiveFalse(engine::Object& panel);

 protected:
  void start() override;
  void update() override;

 private:
  void click();
  void openPanel(engine::Object& panel);
  void openUrl(const std::string& url);
  // The button of the track that plays stands out.
  void showSelectedTrack();
  // How many catalogue pictures are finished, from the files of `loader`'s storage.
  void showFinished(const LoadingScript* loader);
  bool closing(const engine::Object& panel) const;
  bool quitting_ = false;
  // Set by a change of language: the home screen made again opens its settings at once.
  static inline bool reopenSettings_ = false;
  // Panels shrinking away: the buttons that close them act once, however often pressed.
  std::vector<const engine::Object*> closing_;
};

// The one-time start-up of a run (Home's first start, or a start straight on a board): makes
// the long-lived music object from `musicTemplate` and the per-category picture lists, and
// marks both done. Does nothing when they exist already. Returns the music object, or null.
engine::Object* startRun(engine::Object& screenRoot, const engine::Template& musicTemplate);

// A start straight on a board does what the home screen would have done: startRun, then the
// saved music and sound switches once the music controller has started.
void startRunOnBoard(engine::Engine& engine, const engine::Template& musicTemplate,
                     const engine::Preferences& preferences);

}  // namespace tessera
