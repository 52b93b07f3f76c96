// SPDX-License-Identifier: Apache-2.0
#include "app/board/last_cells.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "app/audio/music_manager.h"
#include "app/board/board_art.h"
#include "app/board/board_widgets.h"
#include "app/board/game_manager.h"
#include "app/board/last_cells_art.h"
#include "app/screens/ui_kit.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tessera {

using engine::Object;
using engine::Vec2;

namespace {

// Above the colour layer, so a ring wider than its cell is not cut by painted neighbours;
// its hole keeps the cell's own number clear.
constexpr int kRingOrder = 6;
constexpr float kPulseGrowth = 0.12f;  // the ring's width swells by this much
// With kPulseSeconds at 1.2, each step lasts 0.1 s.
constexpr int kPulseSteps = 12;        // sizes a ring takes in a breath
constexpr float kRingAlphaLow = 0.55f, kRingAlphaHigh = 1.0f;
constexpr float kArrowMargin = 16;  // reference units from the card's edge to the arrow
constexpr float kCountFontSize = 44;

}  // namespace

// Multiplying by 100 avoids rounding the percentage: of 1000 cells, 20 left counts as few (2000 <=
// 2000) and 21 does not; of 300, the limit is 12. A negative total is taken as 0, since the cast
// would make it huge, and a finished colour is never "few".
bool fewCellsLeft(std::size_t left, int32_t total) {
  constexpr std::size_t kFew = 12, kPercent = 2;
  return left > 0 &&
         (left <= kFew || left * 100 <= kPercent * static_cast<std::size_t>(std::max(total, 0)));
}

// In {3, 8, 20}, forward from 8 gives 20 and from 20 wraps to 3; from 10, which is not in the
// list, forward gives 20 and back gives 8. A direction of 0 counts as forward.
int32_t steppedCell(const std::vector<int32_t>& ascending, int32_t from, int direction) {
  if (direction >= 0) {
    const auto after = std::upper_bound(ascending.begin(), ascending.end(), from);
    return after == ascending.end() ? ascending.front() : *after;
  }
  if (from < 0) return ascending.back();
  const auto at = std::lower_bound(ascending.begin(), ascending.end(), from);
  return at == ascending.begin() ? ascending.back() : *std::prev(at);
}

// Shrinks the line from the centre until it fits a frame reduced by `inset` on each side. For a
// 200 by 100 frame at the origin, inset 10 and target (300, 50), t is 90 / 200 = 0.45 and the
// point (190, 50). As t never exceeds 1, a target already inside the reduced frame is returned as
// it is.
Vec2 edgePoint(engine::Rect frame, Vec2 target, float inset) {
  const Vec2 centre{frame.x + frame.w / 2, frame.y + frame.h / 2};
  const Vec2 d = target - centre;
  const float halfW = std::max(frame.w / 2 - inset, 0.0f);
  const float halfH = std::max(frame.h / 2 - inset, 0.0f);
  float t = 1;
  if (d.x != 0) t = std::min(t, halfW / std::abs(d.x));
  if (d.y != 0) t = std::min(t, halfH / std::abs(d.y));
  return centre + d * t;
}

const std::vector<int32_t>* LastCells::ringedList() const {
  if (!board || board->isDone || board->isTextureComplete || !board->currentList) return nullptr;
  // A negative index becomes a huge one in this cast, so the single bounds check below rejects it
  // too.
  const auto n = static_cast<std::size_t>(board->currentIndex);
  if (n >= board->colorCountList.size()) return nullptr;
  const std::vector<int32_t>& cells = *board->currentList;
  return fewCellsLeft(cells.size(), board->colorCountList[n]) ? &cells : nullptr;
}

void LastCells::update() {
  const std::vector<int32_t>* cells = ringedList();
  if (!cells || !rings) {
    hide();
    return;
  }
  // Painting a cell changes the size and choosing another colour changes the index, so the rings
  // move only when needed, while the pulse and the arrow are refreshed each frame.
  if (cells != placedFor_ || cells->size() != placedSize_ || board->currentIndex != placedColour_)
    placeRings(*cells);
  engine::Engine* runtime = object().scene() ? object().scene()->engine() : nullptr;
  const float dt = runtime ? runtime->clock().delta() : 0.0f;
  // Keeps the phase within one breath, from 0 up to but not including 1; without an engine dt is 0
  // and the rings hold still.
  phase_ = std::fmod(phase_ + dt / kPulseSeconds, 1.0f);

  // A ring keeps a width that reads on screen when the cells are small.
  float ringWidth = kRingCells;
  const auto* card = frame ? frame->get<engine::RectTransform>() : nullptr;
  if (card && board->mainCamera && board->mainCamera->orthographic_size > 0) {
    const float pixelsPerReference = card->window_rect().w / card->size().x;
    // orthographic_size is half the height of the view in world units, and a cell is one unit. A
    // 1000-pixel view of size 50 shows 10 pixels per cell, so at one pixel per reference unit the
    // 48-unit minimum makes the ring 4.8 cells wide instead of 1.5.
    const float pixelsPerCell = board->mainCamera->screen_size.y * board->mainCamera->viewport.h /
                                (2 * board->mainCamera->orthographic_size);
    if (pixelsPerCell > 0)
      ringWidth = std::max(ringWidth, kRingMinWidth * pixelsPerReference / pixelsPerCell);
  }
  pulse(ringWidth);
  // The rings breathe: every frame shows them a little different.
  if (ringed_ > 0 && runtime) runtime->keep_awake();
  pointArrow(*cells);
}

// Ring objects are reused: missing ones are created and surplus ones switched off, not destroyed.
// Afterwards the first ringed_ children are exactly the active ones, which pulse() relies on.
void LastCells::placeRings(const std::vector<int32_t>& cells) {
  placedFor_ = &cells;
  placedSize_ = cells.size();
  placedColour_ = board->currentIndex;
  const int w = board->pictureWidth();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    Object* ring = i < rings->child_count() ? rings->child(i) : nullptr;
    if (!ring) {
      ring = &rings->create_child("Ring");
      ring->add<engine::SpriteRenderer>(art::softRing(), kRingOrder);
    }
    const int32_t k = cells[i];
    // Adding 0.5 centres the ring on its cell: with w = 5, k = 7 lies at (2.5, 1.5) before the
    // offset is taken off.
    ring->set_local_position({static_cast<float>(k % w) + 0.5f - board->offset.x,
                              static_cast<float>(k / w) + 0.5f - board->offset.y, 0});
    ring->set_active(true);
  }
  for (std::size_t i = cells.size(); i < rings->child_count(); ++i)
    rings->child(i)->set_active(false);
  ringed_ = cells.size();
}

void LastCells::hide() {
  if (ringed_ > 0 && rings)
    for (std::size_t i = 0; i < rings->child_count(); ++i) rings->child(i)->set_active(false);
  ringed_ = 0;
  outside_ = 0;
  // Forces a new placement next time. Otherwise the same list at the same size would look already
  // placed and its rings would stay off.
  placedFor_ = nullptr;
  nearest_.reset();
  if (arrow && arrow->active_self()) arrow->set_active(false);
}

void LastCells::pulse(float ringWidth) {
  // A smooth breath: 0 at the start of each period, 1 half-way, in steps so that the frames
  // between two steps show the rings as drawn and a renderer need not draw them again.
  const float stepped = std::floor(phase_ * kPulseSteps) / kPulseSteps;
  // Phase 0.5 falls on step 6 of 12, where the cosine is -1 and the breath 1: a 1.5-cell ring is
  // then 1.68 cells wide and fully opaque.
  const float breath = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * stepped);
  const float width = ringWidth * (1 + kPulseGrowth * breath);
  const float alpha = kRingAlphaLow + (kRingAlphaHigh - kRingAlphaLow) * breath;
  const float spriteWidth = art::softRing().size().x;
  engine::Color colour = kit::kAccent;
  colour.a = alpha;
  for (std::size_t i = 0; i < ringed_; ++i) {
    Object* ring = rings->child(i);
    ring->set_local_scale({width / spriteWidth, width / spriteWidth, 1});
    if (auto* r = ring->get<engine::SpriteRenderer>()) r->color = colour;
  }
}

// Reads the picture's position on each call, so the result stays right when the picture moves.
engine::Vec3 LastCells::cellWorld(int32_t k) const {
  const int w = board->pictureWidth();
  const engine::Vec3 p = board->spriteController->position();
  return {p.x - board->offset.x + static_cast<float>(k % w) + 0.5f,
          p.y - board->offset.y + static_cast<float>(k / w) + 0.5f, p.z};
}

void LastCells::pointArrow(const std::vector<int32_t>& cells) {
  // Cleared before the early return, so goToNearest() can't act on a cell from an earlier frame.
  outside_ = 0;
  nearest_.reset();
  const auto* card = frame ? frame->get<engine::RectTransform>() : nullptr;
  if (!arrow || !card || !board->mainCamera || !board->spriteController) return;
  const engine::Rect view = card->window_rect();
  const Vec2 centre{view.x + view.w / 2, view.y + view.h / 2};
  float best = 0;
  Vec2 bestAt;
  for (const int32_t k : cells) {
    const Vec2 at = board->mainCamera->world_to_screen(cellWorld(k)).xy();
    // The cell's centre decides: a ring cut by the card's edge is not counted while its centre is
    // in view.
    if (view.contains(at)) continue;
    ++outside_;
    const Vec2 d = at - centre;
    const float distance = d.x * d.x + d.y * d.y;
    // Squared distances are enough to compare; on a tie the cell earlier in the list stays.
    if (!nearest_ || distance < best) {
      nearest_ = k;
      best = distance;
      bestAt = at;
    }
  }
  if (!nearest_) {
    if (arrow->active_self()) arrow->set_active(false);
    return;
  }
  const float scale = view.w / card->size().x;  // window pixels per reference unit
  const Vec2 edge = edgePoint(view, bestAt, (kArrowSize / 2 + kArrowMargin) * scale);
  if (auto* rt = arrow->get<engine::RectTransform>()) {
    // The arrow is anchored at the frame's centre in reference units, so the window offset is
    // divided by the scale.
    const Vec2 at = (edge - centre) * (1 / scale);
    if (rt->anchored_position() != at) rt->set_anchored_position(at);
  }
  const float angle = std::atan2(bestAt.y - centre.y, bestAt.x - centre.x);
  const float turn = angle / (2 * std::numbers::pi_v<float>);
  // The angle becomes a fraction of a turn from 0 to 1, then one of 64 directions: -90 degrees is
  // -0.25, wrapped to 0.75, so 48. Rounding can reach 64, which the remainder brings back to 0.
  const int direction =
      static_cast<int>(std::lround((turn - std::floor(turn)) * kArrowDirections)) %
      kArrowDirections;
  if (direction != arrowDirection_) {
    arrowDirection_ = direction;
    if (Object* pin = arrow->find("Pin"))
      if (auto* image = pin->get<engine::Image>()) image->sprite = arrowSprite(direction);
  }
  if (Object* count = arrow->find("Count")) widgets::setText(*count, std::to_string(outside_));
  if (!arrow->active_self()) arrow->set_active(true);
}

// The returned reference stays valid as more directions are added, because a std::map does not
// move its entries.
const engine::Sprite& LastCells::arrowSprite(int direction) {
  auto it = arrowSprites_.find(direction);
  if (it == arrowSprites_.end()) {
    const float radians =
        2 * std::numbers::pi_v<float> * static_cast<float>(direction) / kArrowDirections;
    it = arrowSprites_.emplace(direction, art::pointer(radians, kit::kAccent)).first;
  }
  return it->second;
}

// Steps through currentList whether or not rings show. canReset is tested here as well as in
// lookAtCell(), so the cursor does not advance when the view can't move.
void LastCells::step(int direction) {
  if (!board || !board->canReset || board->isDone || board->isTextureComplete) return;
  const std::vector<int32_t>* cells = board->currentList;
  if (!cells || cells->empty()) return;
  // Each colour is stepped through from its first cell.
  if (cursorColour_ != board->currentIndex) cursor_ = -1;
  cursorColour_ = board->currentIndex;
  // The cursor holds a cell index, not a place in the list, so stepping goes on correctly after
  // that cell has been painted.
  cursor_ = steppedCell(*cells, cursor_, direction);
  if (MusicManager::musicController) MusicManager::musicController->click();
  board->lookAtCell(cursor_, GameManager::kHintSeconds);
}

void LastCells::goToNearest() {
  if (!board || !board->canReset || !nearest_) return;
  if (MusicManager::musicController) MusicManager::musicController->click();
  board->lookAtCell(*nearest_, GameManager::kHintSeconds);
}

LastCells& addLastCells(Object& board, Object& picture, Object& ui, float cardSize,
                        Object& hintButton, GameManager& gm) {
  Object& rings = picture.create_child("LastCells");
  // GameManager::riseInCard() finds the card by this name, and pointArrow() finds "Pin" and
  // "Count" by theirs; a rename has to be made in both places.
  Object& frame = ui.create_child("LastCells");
  kit::rect(frame, {0.5f, 0.5f}, {0, 0}, {cardSize, cardSize});

  Object& arrow = frame.create_child("Arrow");
  kit::rect(arrow, {0.5f, 0.5f}, {0, 0}, {LastCells::kArrowSize, LastCells::kArrowSize});
  Object& shadow = arrow.create_child("Shadow");
  kit::rect(shadow, {0.5f, 0.5f}, {0, -6},
            {LastCells::kArrowSize * 0.95f, LastCells::kArrowSize * 0.95f});
  kit::image(shadow, kit::kShadow, art::shadow());
  Object& pin = arrow.create_child("Pin");
  engine::RectTransform::stretch(pin);
  // The pin starts without a sprite: arrowDirection_ begins at -1, so the first pointArrow() that
  // shows the arrow sets one.
  kit::image(pin, engine::Color::white(), std::nullopt, kit::Presses::Stop);
  auto& count = kit::label(arrow, "Count", "", kCountFontSize, engine::Color::white(), {0.5f, 0.5f},
                           {0, 0}, {LastCells::kArrowSize, LastCells::kArrowSize});
  count.font = kit::kBoldFont;
  arrow.add<engine::Button>();
  arrow.set_active(false);

  auto& last = board.add<LastCells>();
  last.board = &gm;
  last.rings = &rings;
  last.frame = &frame;
  last.arrow = &arrow;
  gm.lastCells = &last;
  // Both handlers keep a reference to the component, so it must live as long as the two buttons
  // can be pressed.
  widgets::onPress(arrow, [&last] { last.goToNearest(); });
  widgets::onLongPress(hintButton, [&last] { last.step(1); });
  return last;
}

}  // namespace tessera
