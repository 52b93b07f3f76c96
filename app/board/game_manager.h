// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/board/board_colors.h"
#include "app/board/board_rules.h"
#include "app/board/number_ink.h"
#include "app/board/zoom_hint.h"
#include "app/share/share_services.h"
#include "app/timelapse/paint_order.h"
#include "app/timelapse/timelapse_job.h"
#include "app/view/camera_handler.h"
#include "engine/core/math.h"
#include "engine/core/translate.h"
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
#include "engine/services/recovery_store.h"
#include "engine/services/resources.h"
#include "engine/services/storage.h"

namespace engine {
class Engine;
class EventSystem;
}  // namespace engine

namespace tessera {

class AnimationManager;
class KeysOverlay;
class LastCells;

// The colouring board's controller, on the board's main object beside its CameraHandler. Its
// operations fall into five groups, one source file each: set-up (game_manager_setup.cpp),
// painting (game_manager_painting.cpp), hint, bucket and achievements (game_manager_tools.cpp),
// finishing, reset and leaving (game_manager_leaving.cpp; quitting while a save fails in
// game_manager_recovery.cpp) and the combined picture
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
  // The UI's events: presses and wheel turns the UI took never reach the board. Null: none do.
  const engine::EventSystem* events = nullptr;

  // Scene references, set by the layout.
  engine::Object* canvas = nullptr;
  engine::Template textTemplate;
  engine::Template colorButtonTemplate;
  engine::Object* colorButtonList = nullptr;
  engine::Template lookAlikeMarkTemplate;   // on a button whose colour has a look-alike
  engine::Object* lookAlikePair = nullptr;  // the selected colour beside its look-alike
  engine::SpriteRenderer* veil = nullptr;   // "this colour only": over the cells of the others
  engine::Object* grid = nullptr;
  engine::Object* spriteController = nullptr;
  engine::Object* resumePanel = nullptr;
  engine::Object* clearPanel = nullptr;  // "Clear this painting?", over the resume question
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
  engine::Object* nextPictureButton = nullptr;  // "Next picture", shown when finished
  KeysOverlay* keysOverlay = nullptr;           // the "?" list of keys, stepped by the board first
  LastCells* lastCells = nullptr;  // the rings, the arrow and the steps to the last cells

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
  std::shared_ptr<engine::Texture> veilTexture2D;  // made the first time the veil shows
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
  std::vector<int> lookAlike;  // by palette number: the colour it looks like (see look_alike.h)
  PaintOrder paintOrder;       // every painted cell, saved with the progress
  bool symbols = false;        // numbers wear their marks (the "Symbols" setting, read at set-up)

  static constexpr int kCheckFontSize = 40;
  static constexpr int kLookAlikeSymbolsFontSize = 20;  // the pair's labels with marks
  static constexpr float kHintZoom = 8.0f;
  // How long the hint's and the reset's view moves take, from a button or a key.
  static constexpr float kHintSeconds = 0.6f;
  static constexpr float kResetSeconds = 0.4f;
  static constexpr int kAchievementEvery = 23;
  // The scale the achievement's text grows to as it rises.
  static constexpr float kAchievementGrowth = 0.85f;
  // Painting not yet on disk is saved after this long, so a crash or a killed app loses little.
  static constexpr float kAutosaveSeconds = 15.0f;
  static constexpr const char* kSaveFailedMessage = N_("Could not save, try again ");
  static constexpr const char* kPictureUnreadableMessage = N_("This picture could not be opened ");
  static constexpr const char* kColourSetAsideMessage =
      N_("This photo's colours did not fit it; set aside as %s");
  static constexpr float kSaveFailedSeconds = 3.0f;
  // Progress that cannot be read is renamed and kept; where it cannot even be renamed, the board
  // never writes that picture's files.
  static constexpr const char* kProgressSetAsideMessage =
      N_("Saved progress could not be read; a copy was kept");
  static constexpr const char* kProgressReadOnlyMessage =
      N_("Saved progress could not be read; saving is off");
  static constexpr const char* kReadOnlyLeaveMessage =
      N_("This painting cannot be saved; press again to leave");
  // The palette buttons' thin outline, and the accent it flashes to on a tap on a cell of
  // another colour.
  static constexpr engine::Color kPaletteOutline{0, 0, 0, 0.12f};
  // A tap on a cell of another colour shows its number in the accent colour this long.
  static constexpr float kWrongCellFlashSeconds = 0.4f;
  // Room kept around the selected palette button when the palette scrolls to it (the
  // progress ring is wider than the button), in reference units.
  static constexpr float kPaletteRevealPadding = 40.0f;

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
  // Whether a panel is showing (the resume question, the tutorial, also while they shrink; the
  // keys' list).
  bool panelShowing() const;
  // Whether the board acts on the current press, and on this frame's wheel turn: not while a
  // panel shows, nor where the UI (a band, a bar, a panel) took them.
  bool boardTakesPress() const;
  bool boardTakesWheel() const;

  // Hint, bucket, achievements.
  void hint(float duration);
  // The hint's move and zoom onto cell index k of the selected colour, and its tint there.
  void lookAtCell(int32_t k, float duration);
  // Palette button n shows how many cells its colour has left once it is started, until the
  // check mark takes over.
  void showCellsLeft(int n);
  void paintbucket();
  void achievements();
  // In landscape: the text's place and box over the card's middle, and the height it rises to.
  void riseInCard(engine::Object& text, float& riseTo) const;
  void onStartAchievement(engine::Object& achievementText);
  void onCompleteAchievement(engine::Object& achievementText);

  // Finishing, reset, leaving.
  void yes();
  // Clears the saved progress (keeping one copy aside) and starts afresh; "Start over" asks
  // first with askStartOver, and the question's Keep is keepPainting.
  void no();
  void askStartOver();
  void keepPainting();
  void done(bool status);
  void setIconsVisibility(bool isVisible);
  // "Next picture" (game_manager_next.cpp): offered once the picture is finished when the list
  // has another unfinished picture; opens it after saving this one.
  void offerNextPicture();
  void nextPicture();
  void resetButtonClick(float duration);
  // The zoom buttons: `steps` wheel notches about the middle (positive closes in), as the keys.
  void zoomButton(float steps);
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

  // "This colour only" (game_manager_look_alike.cpp): every cell of another colour under a
  // light veil, following the selected colour while it is on.
  void setColourOnly(bool on);
  bool colourOnly() const { return colourOnly_; }
  // A long press on palette button `button`: on its own colour the view toggles; on another it
  // selects that colour with the view on.
  void colourOnlyPress(engine::Object& button);
  static constexpr engine::Color kVeilColor{1, 1, 1, 0.8f};

  // Export.
  bool saveTextureToFile(const engine::Texture& texture, const std::string& folderName,
                         const std::string& fileName, std::span<const engine::PngChunk> extra = {});
  std::shared_ptr<engine::Texture> combineTwoTexture();
  // The board as the time-lapse replays it; none before the picture is open.
  std::optional<TimelapseSource> timelapseSource() const;

  // Quitting while the painting cannot be saved (game_manager_recovery.cpp): the question on
  // `savePanel`, and the painting kept in `recovery` when the run must end.
  engine::Object* savePanel = nullptr;
  engine::RecoveryStore* recovery = nullptr;
  std::function<void()> quit;  // ends the run; empty: nothing to end
  static constexpr const char* kSaveFailedNote =
      N_("The folder for your paintings cannot be written to right now.");
  static constexpr const char* kStillFailingNote =
      N_("It still could not be saved. Free some space or check the folder, then try again.");
  static constexpr const char* kRestoredMessage = N_("Painting restored ");
  static constexpr const char* kRecoveryUnreadableMessage =
      N_("The painting from your last session could not be read; a copy was kept ");
  // The window is closing: true when nothing would be lost, else the question opens and the
  // board stays.
  bool mayQuit();
  // The run must end: save, and keep the painting for the next run when that fails.
  void onEnd();
  void tryAgain();
  void quitWithoutSaving();
  bool savePanelShowing() const;
  // A painting from the last session accepted on Home for this picture: put on the board in
  // place of the resume question and saved. False when there is none.
  bool restoreRecoveredPainting();
  // A painting of this picture kept by the last session and newer than its saved progress, on a
  // board reached without Home's offer: the resume panel asks about it (Restore, Discard) in
  // place of the resume question. False when there is none to offer.
  bool offerKeptPainting();
  static constexpr const char* kReplacedSuffix = ".replaced";
  // The back key on the question: the board stays, the window with it.
  bool closeSavePanel();

  // Share and save to the gallery (game_manager_share.cpp), with the services set by the
  // layout.
  ShareServices sharing;
  static constexpr const char* kStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";
  static constexpr const char* kSavedMessage = N_("Saved to Gallery ");
  static constexpr float kSavedSeconds = 1.5f;
  static constexpr const char* kGalleryFailedMessage = N_("Could not save to Gallery ");
  // Saved and shared pictures are scaled up by a whole number (app/share/export_size.h);
  // "Save original size" on the share sheet saves the one pixel a cell picture.
  enum class ExportSize { Scaled, Original };
  void share();
  void savetoGallery(ExportSize size = ExportSize::Scaled);
  void downloadToGallery(ExportSize size = ExportSize::Scaled);

  int pictureWidth() const { return originalTexture2D ? originalTexture2D->width() : 0; }
  int pictureHeight() const { return originalTexture2D ? originalTexture2D->height() : 0; }
  // The palette button of palette number n, or null.
  engine::Object* paletteButton(int n) const;

 protected:
  // Checks the layout's wiring once; everything set by the layout is there from then on.
  void start() override;
  void update() override;

 private:
  // The first reference the layout should have set and did not, or null.
  const char* missingWiring() const;
  void setProgressFill(float fill);
  void setCompleteFill();
  void showFinishedMark(engine::Object& button);
  // Saves what was painted, or puts the plain picture back in the list when nothing was.
  // False when the save failed: the caller must not leave the board.
  bool saveOrRestore();
  void leaveTo(const char* screen);
  // The back key: closes the open panel first, else goes back.
  void backKey();
  // The board's keys (game_manager_keys.cpp): the view, the palette and the tools.
  void keyboard();
  // Selects the next palette colour with cells left in direction `step` (1 or -1), wrapping.
  void selectColourWithCellsLeft(int step);
  // Painting not yet written to disk: what autosave, suspend and leaving save.
  bool hasUnsavedPainting() const;
  // A resume answer is taken once; false for a second press while the panel shrinks.
  bool takeResumeAnswer();
  bool clearPanelShowing() const;
  // Moves the progress file aside as the one kept copy of a cleared painting.
  void keepClearedPainting();
  // One frame of hold to paint: every cell on the way from the last frame's point.
  void strokeColoring();
  // Paints `cell` if it is an unpainted cell of the selected colour, without uploading.
  bool paintCell(int x, int y);
  // The board point (in cells from the picture's lower-left corner) under the pointer, and the
  // cell there if it is inside the picture.
  engine::Vec2 pointerBoardPoint() const;
  std::optional<Cell> cellUnderPointer() const;
  // A tap on a numbered, unpainted cell of another colour: its number flashes, and so does the
  // selected colour's button (its outline in the accent colour).
  void flashWrongCell(int x, int y);
  void flashButton(bool on);
  void stepFlash();
  // Screen pixels of one cell at the view now.
  float cellPixels() const;
  // "zoom in to see the numbers", once, while the cells are too small for them.
  void stepZoomHint();
  // Hides "zoom in to see the numbers" if it is what the toast shows.
  void takeBackZoomHint();
  // Splits the numbers between their dark and light texts again when the grey picture's fade
  // or the selected colour changed what the cells show; `now` also while the view zooms.
  void stepNumberInks(bool now = false);
  // The selected colour beside its look-alike, or nothing when it has none
  // (game_manager_look_alike.cpp).
  void showLookAlike();
  // Paints the veil: clear over the selected colour's cells, the light veil over all others.
  void drawVeil();
  // Scrolls the palette so the selected button (and its ring) are wholly in view.
  void revealSelectedButton();
  void playClick();
  engine::Vec3 pointerScreen() const;
  float frameTime() const;
  engine::SpriteRenderer* pictureRenderer() const;
  void autosave();

  // Checks saved progress before the resume question: sets an unreadable file aside, or makes
  // the board read-only where that fails. True when there is valid progress to offer.
  bool checkSavedProgress();
  // Leaving a read-only board that was painted on: the first try says why nothing is saved.
  bool leaveWithoutSaving();

  std::optional<engine::Texture> savedLayer_;  // checked progress, for the resume answer
  std::vector<engine::PngChunk> savedChunks_;  // its private chunks (the paint order)
  bool progressReadOnly_ = false;  // nothing of this picture is written (see checkSavedProgress)
  // A camera picture's colour file that does not fit its greyscale picture (another kind or
  // size) is set aside, said in a toast, and the picture is not opened.
  engine::Result<void> checkCameraColour(int fileNumber, bool greyRead);
  bool colourSetAside_ = false;
  bool readOnlyLeaveWarned_ = false;
  uint64_t savedRevision_ = 0;  // revision of the colour layer last written to disk (or read)
  float unsavedSeconds_ = 0;
  engine::Weak<engine::Object> tutorialPanel_;  // the first-run tutorial, once made
  bool resumeAnswered_ = false;
  bool saveAnswered_ = false;  // the question's answer, taken once while the panel shrinks
  bool discarded_ = false;     // "Quit without saving": nothing more is saved on the way out
  std::string restoredName_;   // a painting restored from the last session, until it is saved
  std::string offeredName_;    // the kept painting the resume panel asks about, with its layer
  std::optional<engine::Texture> offeredLayer_;
  // Reads and checks the kept painting `name`; an unusable one is set aside, with a toast.
  std::optional<engine::Texture> readKept(const std::string& name);
  // Puts a kept painting on the board and saves it, the saved progress it replaces set aside
  // first (a board where that fails is not saved in this run).
  void putKeptOnBoard(const std::string& name, const engine::Texture& layer);
  // The resume answer "Continue": the checked saved progress onto the board (which finishes it
  // when it is complete), or a fresh board.
  void resumeSaved();
  // Removes the kept files of a restored painting once it is saved.
  void forgetRestoredPainting();
  std::optional<engine::Vec2> strokeFrom_;  // board point of the stroke's last frame
  engine::Weak<engine::Object> flash_;      // the wrong cell's number, in the accent colour
  // Whether the picture at `position` of the current list has progress that paints it all.
  bool pictureFinished(int position) const;
  std::optional<int> nextPicture_;              // the list position "Next picture" opens
  bool openedFinished_ = false;                 // saved progress had it finished: no confetti again
  engine::Weak<engine::Object> flashedButton_;  // the button whose outline flashes
  float flashSeconds_ = 0;
  ZoomHint zoomHint_;
  std::optional<NumberInks> numberInks_;
  struct InkTexts {
    engine::Weak<engine::Object> dark, light;  // light: none where no cell may take light digits
  };
  std::vector<InkTexts> inkTexts_;  // by chunk
  float inkSize_ = 0;               // the view's size at the last stepNumberInks
  bool colourOnly_ = false;
};

}  // namespace tessera
