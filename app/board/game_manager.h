#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/board/board_colors.h"
#include "app/view/camera_handler.h"
#include "engine/core/math.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/color.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/texture.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "engine/services/preferences.h"
#include "engine/services/resources.h"
#include "engine/services/storage.h"

namespace engine {
class Engine;
}

namespace tessera {

class AnimationManager;

// The colouring board's controller, on the board's main object beside its CameraHandler. Its
// operations fall into five groups, one source file each: set-up (game_manager_setup.cpp),
// painting (game_manager_painting.cpp), hint, bucket and achievements (game_manager_tools.cpp),
// finishing, reset and leaving (game_manager_leaving.cpp) and the combined picture
// (game_manager_export.cpp).
class GameManager : public engine::Component {
 public:
  GameManager();
  ~GameManager() override;

  // Services and view, set by the layout.
  engine::Engine* runtime = nullptr;
  engine::Camera* mainCamera = nullptr;
  const engine::Input* input = nullptr;
  engine::Preferences* preferences = nullptr;
  engine::Storage* storage = nullptr;
  const engine::Resources* resources = nullptr;
  std::function<bool()> controlSelected;  // a UI control is selected: the board ignores the pointer

  // Scene references, set by the layout.
  engine::Object* canvas = nullptr;
  engine::Template textTemplate;
  engine::Template colorButtonTemplate;
  engine::Object* colorButtonList = nullptr;
  engine::Object* grid = nullptr;
  engine::Object* spriteController = nullptr;
  engine::Object* resumePanel = nullptr;
  engine::Object* topIcons = nullptr;
  engine::Object* middleIcons = nullptr;
  engine::Object* bottomIcons = nullptr;
  engine::Object* hintText = nullptr;
  engine::Object* paintbucketText = nullptr;
  engine::Object* brush = nullptr;
  engine::Object* alertMessage = nullptr;
  engine::Template videoPlayer;
  engine::Object* background = nullptr;
  engine::Object* progressBar = nullptr;
  engine::Object* completeProgress = nullptr;
  engine::Template achievementTextTemplate;
  engine::Object* confeti = nullptr;

  // Board state.
  int32_t currentIndex = 0;
  float currentColorCounter = 0;
  engine::Color currentColor{0, 0, 0, 0};
  engine::Object* currentColorButton = nullptr;
  std::vector<int32_t>* currentList = nullptr;  // the entry of mapping, not a copy
  std::shared_ptr<engine::Texture> originalTexture2D;
  std::shared_ptr<engine::Texture> greyTexture2D;
  std::shared_ptr<engine::Texture> colorTexture2D;
  std::shared_ptr<engine::Texture> highlightedTexture2D;
  ColorTrack colorTrack;
  std::vector<std::vector<int32_t>> mapping;
  std::vector<int32_t> colorCountList;
  int32_t totalPixels = 0;
  int32_t totalColorPixels = 0;
  engine::Vec2 textureSize;
  engine::Vec2 offset;
  float time = 0;
  engine::Vec3 initialMousePosition;
  std::string check = "\xEF\x80\x8C";  // U+F00C, the check mark of Font Awesome
  engine::Color highlightColor{0.84313726f, 0.84313726f, 0.84313726f, 1};
  bool canReset = true;
  engine::Vec3 initialPosition;
  float initialZoom = 0;
  bool isDone = false;
  bool isColorTexture2DExist = false;
  CameraHandler* cameraHandler = nullptr;
  std::string fileName;  // saved progress, relative to the data folder
  bool IsUserColorTheTexture = false;
  bool isTextureComplete = false;
  AnimationManager* animationManager = nullptr;  // on the board object, set by the layout
  std::vector<engine::Color> palette;            // the colour of each palette button, by number

  static constexpr int kCheckFontSize = 40;
  static constexpr float kHintZoom = 8.0f;
  static constexpr int kAchievementEvery = 23;
  // Painting not yet on disk is saved after this long, so a crash or a killed app loses little.
  static constexpr float kAutosaveSeconds = 15.0f;
  static constexpr const char* kSaveFailedMessage = "Could not save, try again ";
  static constexpr float kSaveFailedSeconds = 3.0f;

  // Set-up.
  void initilization();
  void gridMapping();
  void loadColorTexture2D();
  void texutreReading();

  // Painting.
  void coloringDetection();
  void colorSelection(engine::Object& button);
  void selectcurrentColorNumbers();
  void unSlectPerviousColorNumbers();
  void pixelColoring();
  void isTextureCompletlyColor();

  // Hint, bucket, achievements.
  void hint(float duration);
  void paintbucket();
  void achievements();
  void onStartAchievement(engine::Object& achievementText);
  void onCompleteAchievement(engine::Object& achievementText);

  // Finishing, reset, leaving.
  void yes();
  void no();
  void done(bool status);
  void setIconsVisibility(bool isVisible);
  void resetButtonClick(float duration);
  void resetWithAnimation(float duration);
  void nowYoucanReset();
  void changeOrthographicSize(float value);
  // Moves the picture to `target` and the view to `size` over `duration`, linearly; no other
  // view tween may start until both are done (canReset).
  void animateView(engine::Vec2 target, float size, float duration);
  void reset();
  void back();
  void home();
  void panelCloseAnimation(engine::Object& panel);
  void setActiveFalse(engine::Object& panel);
  // The app is about to quit or go to the background: keep what was painted, stay on screen.
  void onSuspend();
  // Writes the progress file, then the thumbnail (and puts the thumbnail in the picture list).
  // False when the progress file could not be written (the board then keeps what is painted).
  bool saveProgress();

  // Export.
  bool saveTextureToFile(const engine::Texture& texture, const std::string& folderName,
                         const std::string& fileName);
  std::shared_ptr<engine::Texture> combineTwoTexture();

  int pictureWidth() const { return originalTexture2D ? originalTexture2D->width() : 0; }
  int pictureHeight() const { return originalTexture2D ? originalTexture2D->height() : 0; }
  // The palette button of palette number n, or null.
  engine::Object* paletteButton(int n) const;

 protected:
  void start() override;
  void update() override;

 private:
  void setProgressFill(float fill);
  void setCompleteFill();
  void showFinishedMark(engine::Object& button);
  // Saves what was painted, or puts the plain picture back in the list when nothing was.
  // False when the save failed: the caller must not leave the board.
  bool saveOrRestore();
  void leaveTo(const char* screen);
  void playClick();
  engine::Vec3 pointerScreen() const;
  float frameTime() const;
  engine::SpriteRenderer* pictureRenderer() const;
  void autosave();

  uint64_t savedRevision_ = 0;  // revision of the colour layer last written to disk
  float unsavedSeconds_ = 0;
};

}  // namespace tessera
