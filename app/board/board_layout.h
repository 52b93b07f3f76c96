// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "app/board/main_screen.h"
#include "engine/gfx/camera_component.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"

// The board screen's objects, one builder per part, in the order the screen makes them (later
// parts draw above earlier ones). The builders only lay out; a control's action is a call on
// the board's controller, and main_screen.cpp hands the controller the objects it works with.

namespace tessera {

// The board card in portrait, in reference units, centred on the screen so that zooming (about
// the screen's middle) keeps the picture in the card. The scene's view fits 45 x 50 cells into it.
inline constexpr float kCardSize = 1000;

class AnimationManager;
class CameraHandler;
class GameManager;

// The camera and the board object with its controller, its view and the picture's layers.
// The veil of "this colour only" draws above all of them, hidden until it is turned on.
struct BoardPicture {
  engine::CameraComponent& camera;
  AnimationManager& animations;
  CameraHandler& view;
  GameManager& gm;
  engine::Object& board;
  engine::Object& picture;
  engine::SpriteRenderer& grey;
  engine::Object& grid;
  engine::Object& numbers;
  engine::SpriteRenderer& veil;
};
BoardPicture buildPicture(engine::Object& root);

// The UI canvas over the board, with the background bands around the card.
engine::Object& buildBackdrop(engine::Object& root);

// The top bar's buttons but the time-lapse's (see buildTimelapse).
engine::Object& buildTopBar(engine::Object& ui, GameManager& gm);
// The overall progress bar and its percentage; returns the bar's fill.
engine::Object& buildProgress(engine::Object& ui);
// The brush that shows while hold-to-paint is on.
engine::Object& buildBrush(engine::Object& ui);

// The hint and the bucket with their (hidden) count badges.
struct BoardTools {
  engine::Object& middle;
  engine::Object& hint;
  engine::Text& hintCount;
  engine::Text& bucketCount;
};
BoardTools buildTools(engine::Object& ui, GameManager& gm);

// The palette card; returns the list that holds one button per colour.
engine::Object& buildPalette(engine::Object& ui);
// The selected colour beside the colour it looks like, on the palette card (hidden).
engine::Object& buildLookAlikePair(engine::Object& ui);
// The progress ring of the selected colour.
engine::Object& buildColorRing(engine::Object& ui);
// The selected colour's last cells: rings on the board, an arrow over the card.
void buildLastCells(const BoardPicture& picture, engine::Object& ui, const BoardTools& tools);

// The bottom bar of the finished state and preview, and the finished moment's line and
// confetti.
struct FinishedState {
  engine::Object& bottom;
  engine::Object& finished;
  engine::Object& nextPicture;
};
FinishedState buildFinishedState(engine::Object& ui, GameManager& gm);

// The background that the tutorial and time-lapse panels open on, the time-lapse control
// and its buttons on both bars; returns the background.
engine::Object& buildTimelapse(engine::Object& ui, engine::Object& top, engine::Object& bottom,
                               const BoardServices& services, GameManager& gm);

engine::Object& buildResumePanel(engine::Object& ui, GameManager& gm);
// The line that says why the board cannot do something.
engine::Object& buildAlert(engine::Object& ui);
void buildToast(engine::Object& ui);

// Templates of the objects the controller makes as it goes.
engine::Object& makePaletteButton(engine::Object& list);
engine::Object& makeNumberText(engine::Object& canvas);
// The mark on a palette button whose colour looks like another of the palette.
engine::Object& makeLookAlikeMark(engine::Object& button);
engine::Object& makeAchievementText(engine::Object& background);

}  // namespace tessera
