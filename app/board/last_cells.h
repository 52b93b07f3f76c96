// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace tessera {

class GameManager;

// Whether a colour with `left` of its `total` cells unpainted is down to its last few: at most
// 12, or at most 2 % of its cells when that is more.
bool fewCellsLeft(std::size_t left, int32_t total);

// The cell after `from` in an ascending list of cell indices in `direction` (1 or -1),
// wrapping round; `from` need not be in the list (a painted cell), and no cell (-1) steps to
// the first or the last. The list must not be empty.
int32_t steppedCell(const std::vector<int32_t>& ascending, int32_t from, int direction);

// Where a marker of half-size `inset` goes on the edge of `frame` so that it lies on the line
// from the frame's centre to `target` (a point outside the frame).
engine::Vec2 edgePoint(engine::Rect frame, engine::Vec2 target, float inset);

// Helps find the selected colour's last cells: a pulsing ring round each of them once few are
// left, and an arrow at the edge of the board's card toward the nearest one out of view, with
// the number out of view; a press on the arrow, and step(), take the view there as the hint
// does. The board's GameManager keeps the cells; this reads them and draws.
class LastCells : public engine::Component {
 public:
  GameManager* board = nullptr;
  engine::Object* rings = nullptr;  // under the picture: one child "Ring" per ringed cell
  engine::Object* frame = nullptr;  // the card's rectangle in the UI
  engine::Object* arrow = nullptr;  // in the frame, with the child "Count"

  static constexpr float kRingCells = 1.5f;     // a ring's width in cells, at the least
  static constexpr float kRingMinWidth = 48;    // and in reference units, however far out
  static constexpr float kPulseSeconds = 1.2f;  // one breath of the rings
  static constexpr float kArrowSize = 136;      // reference units
  static constexpr int kArrowDirections = 64;

  // The view goes to the next (1) or previous (-1) remaining cell of the selected colour.
  void step(int direction);
  // The view goes to the nearest ringed cell out of view (what a press on the arrow does).
  void goToNearest();

 protected:
  void update() override;

 private:
  // The selected colour's list when its rings show, else null.
  const std::vector<int32_t>* ringedList() const;
  void placeRings(const std::vector<int32_t>& cells);
  void hide();
  void pulse(float ringWidth);
  void pointArrow(const std::vector<int32_t>& cells);
  engine::Vec3 cellWorld(int32_t k) const;
  const engine::Sprite& arrowSprite(int direction);

  std::size_t ringed_ = 0;   // rings showing
  std::size_t outside_ = 0;  // of them, out of view: the arrow's count
  // What the rings were placed for: a paint or another colour places them again.
  const std::vector<int32_t>* placedFor_ = nullptr;
  std::size_t placedSize_ = 0;
  int placedColour_ = -1;
  float phase_ = 0;
  std::optional<int32_t> nearest_;  // the nearest ringed cell out of view
  int32_t cursor_ = -1;             // the cell the last step went to
  int cursorColour_ = -1;
  int arrowDirection_ = -1;
  std::map<int, engine::Sprite> arrowSprites_;  // drawn once per direction shown
};

// Builds the rings' holder "LastCells" under `picture`, the arrow in a frame "LastCells" of
// `cardSize` reference units centred in `ui`, the component on `board`, and makes a long
// press of `hintButton` step to the next cell.
LastCells& addLastCells(engine::Object& board, engine::Object& picture, engine::Object& ui,
                        float cardSize, engine::Object& hintButton, GameManager& gm);

}  // namespace tessera
