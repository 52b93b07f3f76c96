// SPDX-License-Identifier: Apache-2.0
// Board set-up: images, view size, layers, the resume question and the scan.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "app/audio/music_manager.h"
#include "app/board/board_files.h"
#include "app/board/board_rules.h"
#include "app/board/board_scan.h"
#include "app/board/board_widgets.h"
#include "app/board/cell_symbols.h"
#include "app/board/game_manager.h"
#include "app/board/look_alike.h"
#include "app/board/next_picture.h"
#include "app/board/number_ink.h"
#include "app/catalogue/global_values.h"
#include "app/catalogue/settings.h"
#include "app/catalogue/storage_layout.h"
#include "app/screens/animation_manager.h"
#include "app/screens/toast.h"
#include "app/screens/video_tutorial.h"
#include "engine/core/translate.h"
#include "engine/gfx/grid_renderer.h"
#include "engine/gfx/png_codec.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/world_text.h"
#include "engine/scene/scene.h"

namespace tessera {

using engine::Color;
using engine::Object;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Texture;

// Turns a picture into a board ready to paint. start() checks the layout's references and names
// the progress file, then initilization() decodes the picture, fits the camera and makes the
// layers. loadColorTexture2D() next chooses between a kept painting, a finished save, a question
// to the player and a fresh board. Where no question is asked, texutreReading() scans picture and
// paint layer into palette buttons, number texts and counts; while a question is open, that scan
// has not run yet. progressReadOnly_ links the steps: once set, the save on disk is neither judged
// nor replaced.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

namespace {

// Point filtering keeps each cell a hard-edged square when the view zooms in. The texture is
// shared because the board paints into it while a sprite shows it.
std::shared_ptr<Texture> makeLayer(int w, int h) {
  auto t = std::make_shared<Texture>(w, h, engine::PixelFormat::RGBA32);
  t->set_filter(engine::Filter::Point);
  return t;
}

}  // namespace

SpriteRenderer* GameManager::pictureRenderer() const {
  return spriteController ? spriteController->get<SpriteRenderer>() : nullptr;
}

// Returns the first unset name in table order, or null when the wiring is complete. Some entries
// ask for more than a reference: spriteController needs two children, since child 0 shows the
// paint layer and child 1 the highlight.
const char* GameManager::missingWiring() const {
  const std::pair<const char*, bool> wiring[] = {
      {"runtime", runtime},
      {"mainCamera", mainCamera},
      {"input", input},
      {"preferences", preferences},
      {"storage", storage},
      {"resources", resources},
      {"canvas", canvas},
      {"textTemplate", static_cast<bool>(textTemplate)},
      {"colorButtonTemplate", static_cast<bool>(colorButtonTemplate)},
      {"colorButtonList", colorButtonList && colorButtonList->parent()},
      {"grid", grid},
      {"spriteController", spriteController && spriteController->child_count() > 1},
      {"resumePanel", resumePanel},
      {"topIcons", topIcons},
      {"middleIcons", middleIcons},
      {"bottomIcons", bottomIcons},
      {"hintText", hintText && hintText->parent()},
      {"paintbucketText", paintbucketText && paintbucketText->parent()},
      {"brush", brush},
      {"alertMessage", alertMessage},
      {"videoPlayer", static_cast<bool>(videoPlayer)},
      {"background", background},
      {"progressBar", progressBar && progressBar->child_count() > 0},
      {"completeProgress", completeProgress},
      {"achievementTextTemplate", static_cast<bool>(achievementTextTemplate)},
      {"confeti", confeti},
      {"keysOverlay", keysOverlay},
      {"lastCells", lastCells},
      {"animationManager", animationManager},
      {"savePanel", savePanel},
      {"cameraHandler", cameraHandler},
  };
  for (const auto& [name, set] : wiring)
    if (!set) return name;
  return nullptr;
}

void GameManager::start() {
  // Both lookups come before missingWiring(), which counts runtime and cameraHandler among the
  // required references. A runtime that is already set is kept.
  if (!runtime && object().scene()) runtime = object().scene()->engine();
  cameraHandler = object().get<CameraHandler>();
  // The layout sets every reference below once; the board relies on them from here on.
  if (const char* missing = missingWiring()) {
    // Ends the run here with the name of the gap, because the code below uses these references
    // without testing them.
    std::fprintf(stderr, "tessera: the board's layout left %s unset\n", missing);
    std::abort();
  }
  // The tools carry no count: their badges stay hidden.
  hintText->parent()->set_active(false);
  paintbucketText->parent()->set_active(false);

  // The name has to be settled before initilization(), which looks for saved progress under it.
  if (GlobalValues::isCameraSelected)
    fileName = files::cameraProgress(
        cameraFileNumber(GlobalValues::cameraListTrack, GlobalValues::currentModel));
  else
    fileName = files::catalogueProgress(GlobalValues::currentCategory, GlobalValues::currentModel);

  // The view pans and zooms under the same rules as the board paints.
  cameraHandler->takesPress = [this] { return boardTakesPress(); };
  cameraHandler->takesWheel = [this] { return boardTakesWheel(); };
  initialPosition = spriteController->position();
  // gridMapping() must follow, as it scales the grid by the textureSize that this call works out.
  initilization();
  gridMapping();
}

void GameManager::initilization() {
  if (preferences->get_int(prefs::kIsUserLearning, prefs::kIsUserLearningDefault) == 0) {
    // Should the write fail, the tutorial shows again next time.
    keepSetting(*preferences, prefs::kIsUserLearning, 1);
    Object& panel = videoPlayer.instantiate(*background);
    // Held weakly: the panel lives under background, and this handle does not keep it there.
    tutorialPanel_ = panel.weak();
    if (auto* tutorial = panel.get<VideoTutorial>()) tutorial->openingTutorialPanel();
  }

  SpriteRenderer* picture = pictureRenderer();
  // Starts as a failure, so only a colour picture that really decodes can clear it.
  engine::Result<void> pictureOpened = engine::fail("no picture source");
  if (GlobalValues::isCameraSelected) {
    greyTexture2D = makeLayer(1, 1);
    originalTexture2D = makeLayer(1, 1);
    const int n =
        cameraFileNumber(GlobalValues::cameraListTrack, GlobalValues::selectedCameraModelIndex);
    const auto grey = storage->read_all(files::cameraGreyscale(n));
    // A greyscale picture that is empty or fails to decode does not stop the board. It leaves the
    // sprite as it was and takes away the size that checkCameraColour() would compare with.
    const bool greyRead = !grey.empty() && engine::decode_png(grey, *greyTexture2D).ok();
    if (greyRead) {
      greyTexture2D->set_filter(engine::Filter::Point);
      if (picture) picture->sprite = Sprite::whole(greyTexture2D);
    }
    pictureOpened =
        engine::decode_png(storage->read_all(files::cameraColor(n)), *originalTexture2D);
    // Only a decoded picture is checked, since the check reads its format and size. It can still
    // turn the success into a failure.
    if (pictureOpened) pictureOpened = checkCameraColour(n, greyRead);
  } else {
    const int c = GlobalValues::currentCategory, i = GlobalValues::currentModel;
    greyTexture2D = makeLayer(1, 1);
    originalTexture2D = makeLayer(1, 1);
    const auto grey = resources->load(resources::catalogueGrey(c, i));
    if (!grey.empty() && engine::decode_png(grey, *greyTexture2D).ok()) {
      greyTexture2D->set_filter(engine::Filter::Point);
      if (picture) picture->sprite = Sprite::whole(greyTexture2D);
    }
    pictureOpened =
        engine::decode_png(resources->load(resources::catalogueColor(c, i)), *originalTexture2D);
  }
  originalTexture2D->set_filter(engine::Filter::Point);
  if (!pictureOpened) {
    // An empty board would look like a bug; say what happened instead.
    std::fprintf(stderr, "tessera: the picture could not be opened: %s\n",
                 pictureOpened.error().message.c_str());
    // When colourSetAside_ is set, checkCameraColour() has already shown a message naming the
    // file, and a second one would say less.
    if (Toast::current && !colourSetAside_)
      Toast::current->Show(kPictureUnreadableMessage, kSaveFailedSeconds);
    // Saved progress cannot be judged without its picture: it stays as it is, unwritten.
    progressReadOnly_ = true;
  }

  const int w = pictureWidth(), h = pictureHeight();
  textureSize = {static_cast<float>(w), static_cast<float>(h)};
  // The screen size times the viewport's share is the area this camera draws to: a 1080 wide
  // screen with a viewport width of 0.5 counts as 540.
  mainCamera->orthographic_size = widenedOrthographicSize(
      mainCamera->orthographic_size, w, h, mainCamera->screen_size.x * mainCamera->viewport.w,
      mainCamera->screen_size.y * mainCamera->viewport.h);
  // Read back after the widening, so that the starting zoom is the one fitted to this picture.
  initialZoom = mainCamera->orthographic_size;
  // Half the picture, used to go from its centre to its corner: 40 by 30 cells give (20, 15).
  offset = textureSize * 0.5f;

  highlightedTexture2D = makeLayer(w, h);
  if (auto* r = spriteController->child(1)->get<SpriteRenderer>())
    r->sprite = Sprite::whole(highlightedTexture2D);
  // Needs the picture's size before loadColorTexture2D() runs, because putKeptOnBoard() copies a
  // kept painting into it pixel by pixel. It reaches the screen only when texutreReading() gives
  // it to child 0.
  colorTexture2D = makeLayer(w, h);

  loadColorTexture2D();
  cameraHandler->set_enabled(true);
}

// Passes a colour picture in RGBA32 that matches the greyscale size, where that size can be relied
// on. A 64 by 64 colour picture beside a 64 by 48 RGB24 greyscale one fails; beside an unreadable
// one it passes. On failure the file is renamed if possible, and the returned error makes the
// caller set the board read-only.
engine::Result<void> GameManager::checkCameraColour(int fileNumber, bool greyRead) {
  // A capture writes both at once: the colours with alpha, and the greyscale picture in 24-bit
  // RGB at the same size. A greyscale file of another kind is itself suspect: no measure.
  const bool measured = greyRead && greyTexture2D->format() == engine::PixelFormat::RGB24;
  const bool fits = originalTexture2D->format() == engine::PixelFormat::RGBA32 &&
                    (!measured || (originalTexture2D->width() == greyTexture2D->width() &&
                                   originalTexture2D->height() == greyTexture2D->height()));
  if (fits) return {};
  const std::string colour = files::cameraColor(fileNumber);
  const std::string problem = colour + " is not the colour picture of its greyscale picture";
  std::fprintf(stderr, "tessera: %s\n", problem.c_str());
  auto moved = storage->set_aside(colour, kUnreadableSuffix);
  // If the rename fails, colourSetAside_ stays false and initilization() shows its general message
  // instead.
  if (moved) {
    std::fprintf(stderr, "tessera: kept it as %s\n", moved->c_str());
    colourSetAside_ = true;
    // Shows the file name without its folder. The temporary path lives until the whole call ends,
    // so the pointer from c_str() holds while the message is built.
    if (Toast::current)
      Toast::current->Show(engine::format(engine::tr(kColourSetAsideMessage),
                                          std::filesystem::path(*moved).filename().c_str()),
                           kSaveFailedSeconds);
  }
  return engine::fail(problem);
}

// Stretches the grid over the picture and repeats its tile once per cell: 40 by 30 cells give a
// scale and a tiling of 40 by 30. The depth scale is left alone.
void GameManager::gridMapping() {
  const engine::Vec3 s = grid->local_scale();
  grid->set_local_scale({textureSize.x, textureSize.y, s.z});
  if (auto* g = grid->get<engine::GridRenderer>()) g->tiling = textureSize;
}

// The order is the priority. Each step that returns true has taken over the board, either by
// filling it or by opening a question, so nothing after it may run. A step that returns false
// leaves the choice to the next, down to a plain scan.
void GameManager::loadColorTexture2D() {
  if (restoreRecoveredPainting()) return;  // the last session's painting, accepted on Home
  if (offerKeptPainting()) return;         // ... or not offered there: asked about here
  if (checkSavedProgress()) {
    // A finished picture opens on its finished view: there is nothing to go on with.
    if (paintedThrough(*savedLayer_, *originalTexture2D)) {
      openedFinished_ = true;
      resumeSaved();
      return;
    }
    // The save waits in savedLayer_ and savedChunks_ for the answer; no palette or numbers exist
    // until then.
    resumePanel->set_active(true);
    animationManager->panelOpenAnimation(*resumePanel);
    return;
  }
  texutreReading();
}

// True only for a valid save, whose layer and chunks are then held in the members. False covers a
// read-only board, no save and an unreadable one. offerKeptPainting() calls it too, so that
// discarding the kept painting can go on with the save.
bool GameManager::checkSavedProgress() {
  if (progressReadOnly_) return false;
  SavedProgress saved = readProgress(*storage, fileName, *originalTexture2D);
  if (saved.state == SavedProgress::State::Valid) {
    savedLayer_ = std::move(saved.layer);
    savedChunks_ = std::move(saved.chunks);
    return true;
  }
  if (saved.state == SavedProgress::State::Absent) return false;
  // Never written over: renamed and kept, and the board starts afresh without asking.
  std::fprintf(stderr, "tessera: saved progress %s cannot be read: %s\n", fileName.c_str(),
               saved.problem.c_str());
  auto moved = storage->set_aside(fileName, kUnreadableSuffix);
  // Once renamed, the old file no longer occupies fileName, so this run can save there.
  if (moved) {
    std::fprintf(stderr, "tessera: kept it as %s\n", moved->c_str());
    if (Toast::current) Toast::current->Show(kProgressSetAsideMessage, kSaveFailedSeconds);
  } else {
    std::fprintf(stderr, "tessera: %s; this picture is not saved in this run\n",
                 moved.error().message.c_str());
    // The unreadable file still lies under fileName, and a save would replace it.
    progressReadOnly_ = true;
    if (Toast::current) Toast::current->Show(kProgressReadOnlyMessage, kSaveFailedSeconds);
  }
  return false;
}

// Asks for a second attempt: the first call warns and returns false, later ones return true
// without a message.
bool GameManager::leaveWithoutSaving() {
  if (readOnlyLeaveWarned_) return true;
  readOnlyLeaveWarned_ = true;
  if (Toast::current) Toast::current->Show(kReadOnlyLeaveMessage, kSaveFailedSeconds);
  return false;
}

// Works from whatever colorTexture2D holds, so a caller restoring a painting fills that layer and
// sets isColorTexture2DExist first, as putKeptOnBoard() does.
void GameManager::texutreReading() {
  if (auto* r = spriteController->child(0)->get<SpriteRenderer>())
    r->sprite = Sprite::whole(colorTexture2D);

  // Read once before any label is made, so that buttons and cells agree on symbols or numbers.
  symbols =
      preferences && preferences->get_int(prefs::kIsSymbolsOn, prefs::kIsSymbolsOnDefault) == 1;
  BoardScan scan = scanPicture(*originalTexture2D, *colorTexture2D, *highlightedTexture2D,
                               isColorTexture2DExist);

  // Palette buttons, in palette order: a button's sibling index is its number. Look-alike
  // colours are found once here, for the marks.
  lookAlike = lookAlikes(scan.palette);
  for (std::size_t n = 0; n < scan.palette.size(); ++n) {
    Object& button = colorButtonTemplate.instantiate(*colorButtonList);
    const Color p = scan.palette[n];
    widgets::setImageColor(button, p);
    // The handler lives in the button's own Button, so the button is there whenever it runs.
    widgets::onPress(button, [this, b = &button] { colorSelection(*b); });
    widgets::onLongPress(button, [this, b = &button] { colourOnlyPress(*b); });
    if (button.child_count() > 0) {
      widgets::setText(*button.child(0), paletteLabel(static_cast<int32_t>(n), symbols));
      widgets::setTextColor(*button.child(0), fontColorCalculation(p));
    }
    // lookAlike runs parallel to the palette, and a negative entry means no mark. The mark's
    // template is optional: missingWiring() does not ask for it.
    if (lookAlike[n] >= 0 && lookAlikeMarkTemplate) lookAlikeMarkTemplate.instantiate(button);
  }

  // Number texts, one object per chunk of rows and ink: light digits on the dark cells.
  const auto addText = [&](std::size_t chunk, Color ink) {
    // Called only once numberInks_ is filled further down, as the chunk's first row comes from
    // there. With offset (20, 15), a chunk starting at row 10 sits at x -20 and y -5 plus
    // kTextRowNudge.
    Object& text = textTemplate.instantiate(*canvas);
    text.set_name("Font");
    // Placed on the picture, not in the world: wherever the picture is now (or goes), the
    // numbers sit on their cells.
    text.set_local_position(
        {-offset.x, static_cast<float>(numberInks_->firstRow(chunk)) + kTextRowNudge - offset.y,
         0});
    if (auto* t = text.get<engine::WorldText>()) t->color = ink;
    return text.weak();
  };
  const engine::Texture noGrey;
  // Has to happen before the chunks are moved into numberInks_ just below.
  if (symbols)
    for (TextChunk& chunk : scan.chunks) chunk.text = withSymbols(chunk.text);
  numberInks_.emplace(std::move(scan.chunks), originalTexture2D->width(),
                      greyTexture2D ? *greyTexture2D : noGrey);
  inkTexts_.clear();
  // Entry n belongs to chunk n: its dark text, then its light one. The light handle stays empty
  // where no digit of the chunk can turn light, which saves a text object.
  for (std::size_t n = 0; n < numberInks_->size(); ++n)
    inkTexts_.push_back({addText(n, kDarkDigits), numberInks_->mayBeLight(n)
                                                      ? addText(n, kLightDigits)
                                                      : engine::Weak<Object>()});

  // Moved only now, because the loops above still read the scan's palette. From here on the
  // members hold the data.
  colorTrack = std::move(scan.colorTrack);
  palette = std::move(scan.palette);
  mapping = std::move(scan.mapping);
  colorCountList = std::move(scan.colorCountList);
  totalPixels = scan.totalPixels;
  totalColorPixels = scan.totalColorPixels;

  highlightedTexture2D->apply();
  // A painting put back by putKeptOnBoard() was applied there already.
  if (!isColorTexture2DExist) colorTexture2D->apply();

  // Assumed complete until a colour with cells left turns up, and that first one is selected. With
  // 0, 3 and 5 cells left, button 0 gets the finished mark and button 1 is selected; the cleared
  // flag keeps button 2 from taking over.
  isTextureComplete = true;
  for (std::size_t n = 0; n < mapping.size(); ++n) {
    Object* button = paletteButton(static_cast<int>(n));
    if (!mapping[n].empty() && isTextureComplete) {
      progressBar->set_active(true);
      currentColorButton = button;
      selectcurrentColorNumbers();
      isTextureComplete = false;
    }
    // A finished colour passes the next test as well, 0 being less than its count, so
    // showCellsLeft() runs for it after the mark is set.
    if (mapping[n].empty() && button) showFinishedMark(*button);
    // A new button has no count to hide: only colours already begun show one.
    if (mapping[n].size() < static_cast<std::size_t>(colorCountList[n]))
      showCellsLeft(static_cast<int>(n));
  }
  // Reached with the flag still set only when no colour has a cell left, which includes an empty
  // palette.
  if (isTextureComplete) done(false);
  setCompleteFill();
  stepNumberInks(true);  // the numbers from the first frame
}

// Valid numbers run from 0 to one less than the button count; others give null, which callers have
// to test.
Object* GameManager::paletteButton(int n) const {
  if (n < 0 || static_cast<std::size_t>(n) >= colorButtonList->child_count()) return nullptr;
  return colorButtonList->child(static_cast<std::size_t>(n));
}

// Replaces the button's number or symbol with the check mark at its own font size. A button
// without a label child is left as it is.
void GameManager::showFinishedMark(Object& button) {
  if (button.child_count() == 0) return;
  widgets::setText(*button.child(0), check);
  widgets::setFontSize(*button.child(0), kCheckFontSize);
}

void GameManager::setCompleteFill() {
  // Without cells to paint the bar keeps its fill, which avoids dividing by zero. The casts keep
  // the fraction: 150 of 600 gives 0.25, where whole numbers would give 0.
  if (totalPixels > 0)
    widgets::setFill(*completeProgress,
                     static_cast<float>(totalColorPixels) / static_cast<float>(totalPixels));
}

}  // namespace tessera
