// SPDX-License-Identifier: Apache-2.0
#include "app/board/main_screen.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "app/board/board_landscape.h"
#include "app/board/board_layout.h"
#include "app/board/clear_panel.h"
#include "app/board/game_manager.h"
#include "app/board/save_failed_panel.h"
#include "app/catalogue/global_values.h"
#include "app/screens/keys_overlay.h"
#include "app/screens/tutorial_panel.h"
#include "app/share/share_layout.h"
#include "app/view/camera_handler.h"
#include "engine/scene/scene.h"

namespace tessera {

using engine::Color;
using engine::Object;

namespace {

// The cells of the selected colour: a light tint of the accent, so that they stand out from
// the grey picture however far it has faded towards the white card, and from the card itself.
const Color kHighlight{0.76f, 0.84f, 0.98f, 1};

// The objects and services the controller and the view work with.
struct BoardWiring {
  // The struct holds only references, and picture, tools and finished refer to locals of
  // buildBoard, so a BoardWiring is good for the wireBoard call alone and must not be kept.
  const BoardPicture& picture;
  engine::Object& top;
  engine::Object& progressFill;
  engine::Object& brush;
  const BoardTools& tools;
  engine::Object& paletteList;
  engine::Object& colorRing;
  engine::Object& lookAlikePair;
  const FinishedState& finished;
  engine::Object& background;
  engine::Object& resume;
  engine::Object& clear;
  engine::Object& savePanel;
  engine::Object& alert;
  KeysOverlay& keys;
};

// Hands the services and the addresses of the parts to the GameManager and the CameraHandler, both
// reached through w.picture. The parts themselves are not built here, so each has to exist before
// the call.
void wireBoard(const BoardWiring& w, const BoardServices& services) {
  GameManager& gm = w.picture.gm;
  gm.mainCamera = &w.picture.camera.camera;
  gm.input = services.input;
  gm.preferences = services.preferences;
  gm.storage = services.storage;
  gm.sharing = services.sharing;
  gm.resources = services.resources;
  gm.recovery = services.recovery;
  gm.quit = services.quit;
  const engine::EventSystem* events = services.events;
  // The lambda keeps the pointer and asks again at each call, so the answer follows the selection
  // as it changes; with no event system it is false.
  gm.controlSelected = [events] { return events && events->has_selection(); };
  gm.events = events;
  gm.canvas = &w.picture.numbers;
  gm.textTemplate = engine::Template(makeNumberText);
  gm.colorButtonTemplate = engine::Template(makePaletteButton);
  gm.colorButtonList = &w.paletteList;
  gm.lookAlikeMarkTemplate = engine::Template(makeLookAlikeMark);
  gm.lookAlikePair = &w.lookAlikePair;
  gm.grid = &w.picture.grid;
  gm.veil = &w.picture.veil;
  gm.spriteController = &w.picture.picture;
  gm.resumePanel = &w.resume;
  gm.clearPanel = &w.clear;
  gm.topIcons = &w.top;
  gm.middleIcons = &w.tools.middle;
  gm.bottomIcons = &w.finished.bottom;
  gm.hintText = &w.tools.hintCount.object();
  gm.paintbucketText = &w.tools.bucketCount.object();
  gm.brush = &w.brush;
  gm.alertMessage = &w.alert;
  gm.videoPlayer = tutorialPanelTemplate({services.resources, services.makeVideoPlayer});
  gm.background = &w.background;
  // colorRing goes to progressBar and progressFill to completeProgress. Both are plain Objects, so
  // swapping the two would still compile.
  gm.progressBar = &w.colorRing;
  gm.completeProgress = &w.progressFill;
  gm.achievementTextTemplate = engine::Template(makeAchievementText);
  gm.confeti = &w.finished.finished;
  gm.nextPictureButton = &w.finished.nextPicture;
  gm.keysOverlay = &w.keys;
  w.keys.drivenByOwner = true;
  gm.highlightColor = kHighlight;
  gm.animationManager = &w.picture.animations;
  gm.savePanel = &w.savePanel;

  CameraHandler& view = w.picture.view;
  view.ReferenceImage = &w.picture.grey;
  view.viewCamera = &w.picture.camera.camera;
  view.input = services.input;
  view.brush = &w.brush;
  // Copied from gm so that the camera and the controller ask the same question; this has to stay
  // after gm.controlSelected is set above.
  view.controlSelected = gm.controlSelected;
}

// The board's parts in drawing order (each above the one before), then the wiring.
void buildBoard(Object& root, const BoardServices& services) {
  // The picture comes first because its GameManager is handed to several of the builders below.
  const BoardPicture picture = buildPicture(root);
  GameManager& gm = picture.gm;
  Object& ui = buildBackdrop(root);
  ui.get<engine::Canvas>()->world_keys = true;  // the arrows and Tab are the board's (F6: the UI's)
  Object& top = buildTopBar(ui, gm);
  Object& progressFill = buildProgress(ui);
  Object& brush = buildBrush(ui);
  const BoardTools tools = buildTools(ui, gm);
  Object& paletteList = buildPalette(ui);
  Object& lookAlikePair = buildLookAlikePair(ui);
  Object& colorRing = buildColorRing(ui);
  buildLastCells(picture, ui, tools);
  const FinishedState finished = buildFinishedState(ui, gm);
  // Takes the top bar and the bottom of the finished state, so it has to follow both.
  Object& background = buildTimelapse(ui, top, finished.bottom, services, gm);
  Object& resume = buildResumePanel(ui, gm);
  Object& clear = makeClearPanel(ui, gm);  // over the resume question
  Object& savePanel = makeSaveFailedPanel(ui, gm);
  addSharing(ui, services.sharing);  // the share sheet, below the alert and the toast
  Object& alert = buildAlert(ui);
  buildToast(ui);
  KeysOverlay& keys = makeKeysOverlay(ui, services.input, boardKeys());  // over everything above
  addBoardLayouts(ui, picture.camera);
  // The initialisers go by position and must keep the field order of BoardWiring. Most fields are
  // Object references, so two of them exchanged would compile and wire the wrong part.
  wireBoard({picture, top, progressFill, brush, tools, paletteList, colorRing, lookAlikePair,
             finished, background, resume, clear, savePanel, alert, keys},
            services);
}

}  // namespace

void registerMainScreen(engine::Engine& engine, const BoardServices& services) {
  // Captures services by value, because the builder runs later, when the caller's struct may be
  // gone. Only the pointers in it are copied, so what they point to must still be there.
  engine.screens().add("Main", [services](Object& root) { buildBoard(root, services); });
}

// Checks the form of the text first, then the category, then the picture, whose range depends on
// the category.
bool openBoardArgument(std::string_view argument, std::string* why) {
  const auto refuse = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  const std::string categories = "0-" + std::to_string(GlobalValues::kCategoryCount - 1);
  const auto slash = argument.find('/');
  int c = -1, i = -1;
  // Without a slash, `slash` is npos, the largest size, so the minimum takes the whole text.
  const auto cs = argument.substr(0, std::min(slash, argument.size()));
  const auto is = slash == std::string_view::npos ? std::string_view{} : argument.substr(slash + 1);
  // Each number must end exactly where its part ends, which refuses "1/2x" and "1/2/3". One too
  // large for an int passes here, since from_chars still moves past its digits, but it leaves c or
  // i at -1 for the range checks below to refuse.
  if (slash == std::string_view::npos || cs.empty() || is.empty() ||
      std::from_chars(cs.data(), cs.data() + cs.size(), c).ptr != cs.data() + cs.size() ||
      std::from_chars(is.data(), is.data() + is.size(), i).ptr != is.data() + is.size())
    return refuse("wants C/I: a category " + categories + " and a picture of it");
  // Must come before the lookup in totalModels, which uses c as an index.
  if (c < 0 || c >= GlobalValues::kCategoryCount) return refuse("categories are " + categories);
  const int pictures = GlobalValues::totalModels[static_cast<std::size_t>(c)];
  if (i < 0 || i >= pictures)
    return refuse("category " + std::to_string(c) + " has pictures 0-" +
                  std::to_string(pictures - 1));
  // The global state is written only from here on, after the last check, so a refused argument
  // leaves it as it was.
  GlobalValues::isCameraSelected = false;
  GlobalValues::currentCategory = c;
  GlobalValues::currentModel = i;
  GlobalValues::selectedModelsIndex[static_cast<std::size_t>(c)] = i;
  return true;
}

void suspendBoard(engine::Engine& engine) {
  // When another screen is showing, no GameManager is found and nothing is done.
  if (auto* gm = engine.scene().root().get_in_children<GameManager>()) gm->onSuspend();
}

}  // namespace tessera
