// SPDX-License-Identifier: Apache-2.0
// The hint, the paint bucket and the achievement every 23rd finished colour.
#include <algorithm>
#include <string>

#include "app/audio/music_manager.h"
#include "app/board/board_rules.h"
#include "app/board/board_widgets.h"
#include "app/board/game_manager.h"
#include "app/catalogue/settings.h"
#include "app/catalogue/storage_layout.h"
#include "app/screens/toast.h"
#include "engine/core/translate.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tessera {

using engine::Object;

void GameManager::playClick() {
  if (MusicManager::musicController) MusicManager::musicController->click();
}

// Click and palette scroll happen only while canReset holds, and the click sounds even when the
// selected colour has no cells left. The view goes to the front of currentList; the list is kept
// in ascending order (LastCells::step() relies on it), so that is the lowest remaining index.
void GameManager::hint(float duration) {
  if (!canReset) return;
  playClick();
  if (!currentList || currentList->empty()) return;
  revealSelectedButton();  // the colour the hint points at is in sight on the palette too
  lookAtCell(currentList->front(), duration);
}

// Cell indices run row by row: with w = 50, k = 123 is column 23, row 2. Testing w <= 0 before k
// keeps the divisions below from dividing by zero. LastCells calls this as well as hint(), so the
// checks stand here and not only in the callers.
void GameManager::lookAtCell(int32_t k, float duration) {
  const int w = pictureWidth();
  if (!canReset || !highlightedTexture2D || w <= 0 || k < 0 || k >= w * pictureHeight()) return;
  const Cell cell{k % w, k / w};
  const engine::Vec3 target = hintTarget(cell, offset, spriteController->position().z);
  animateView(target.xy(), kHintZoom, duration);
  // The target is tinted with the selected colour at 0.4 alpha in the highlight layer;
  // colorTexture2D and the counts stay untouched, so this paints nothing.
  highlightedTexture2D->set_pixel(cell.x, cell.y,
                                  {currentColor.r, currentColor.g, currentColor.b, 0.4f});
  highlightedTexture2D->apply();
}

// The negative test comes first because the casts to size_t would turn -1 into a huge index. A
// colour nobody has started gets 0, as does a finished one: of 40 cells, 40 left passes 0, 39 left
// passes 39.
void GameManager::showCellsLeft(int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= mapping.size() ||
      static_cast<std::size_t>(n) >= colorCountList.size())
    return;
  Object* button = paletteButton(n);
  if (!button) return;
  const int left = static_cast<int>(mapping[static_cast<std::size_t>(n)].size());
  const bool started = left < colorCountList[static_cast<std::size_t>(n)];
  widgets::setCellsLeft(*button, started ? left : 0);
}

void GameManager::paintbucket() {
  if (!currentList || currentList->empty()) {
    if (Toast::current) Toast::current->Show(N_("Already colored "), 1.5f);
    return;
  }
  IsUserColorTheTexture = true;
  const int w = pictureWidth();
  // Cells are taken from the back so that each removal is cheap and shifts nothing. paintOrder
  // therefore receives them from the highest index down, and totalColorPixels grows by one for
  // each cell.
  while (!currentList->empty()) {
    const int32_t k = currentList->back();
    colorTexture2D->set_pixel(k % w, k / w, currentColor);
    paintOrder.add(k);
    ++totalColorPixels;
    currentList->pop_back();
  }
  // Runs after the loop, so the count is read once the list is empty; the texture too is applied
  // once for the whole fill, not per cell.
  showCellsLeft(currentIndex);
  colorTexture2D->apply();
  if (currentColorButton) showFinishedMark(*currentColorButton);
  isTextureCompletlyColor();
  setCompleteFill();
}

void GameManager::achievements() {
  const int32_t before = preferences->get_int(prefs::kNumberofColorButtonCompleted,
                                              prefs::kNumberofColorButtonCompletedDefault);
  keepSetting(*preferences, prefs::kNumberofColorButtonCompleted, before + 1);
  const int32_t a = preferences->get_int(prefs::kNumberofColorButtonCompleted,
                                         prefs::kNumberofColorButtonCompletedDefault);
  // Only multiples of kAchievementEvery go on to the animation; the raised count is stored either
  // way.
  if (a % kAchievementEvery != 0) return;
  Object& text = achievementTextTemplate.instantiate(*background);
  widgets::setText(text, engine::format(engine::trn("%d colour done!", "%d colours done!", a),
                                        a));  // the count it marks
  text.set_local_scale({0.33f, 0.33f, 0.33f});
  if (Object* badge = paintbucketText->parent())
    if (Object* bucket = badge->parent())
      runtime->tweens().punch_scale(*bucket, {0.5f, 0.5f, 0.5f}, 2.5f);
  // The bucket's text gives the default start and a rise of 100. riseInCard() must come after
  // this, since it keeps the z set here and may replace both the start position and riseTo.
  text.set_position(paintbucketText->position());
  float riseTo = paintbucketText->position().y + 100;
  riseInCard(text, riseTo);

  engine::TweenOptions moveOptions;
  moveOptions.delay = 0.8f;
  // The callbacks hold the text weakly because it may be gone before the delay or the rise ends;
  // they then do nothing.
  moveOptions.on_start = [this, weak = text.weak()] {
    if (Object* t = weak.get()) onStartAchievement(*t);
  };
  moveOptions.on_complete = [this, weak = text.weak()] {
    if (Object* t = weak.get()) onCompleteAchievement(*t);
  };
  // Move and growth share a 0.8 s delay and a 1 s length, so they run together, and the end of the
  // move destroys the text.
  runtime->tweens().move_y(text, riseTo, 1.0f, moveOptions);
  engine::TweenOptions scaleOptions;
  scaleOptions.delay = 0.8f;
  runtime->tweens().scale(text, {kAchievementGrowth, kAchievementGrowth, kAchievementGrowth}, 1.0f,
                          scaleOptions);
}

// Leaves the text and riseTo as they were unless the canvas is in landscape and every part needed
// is found.
void GameManager::riseInCard(Object& text, float& riseTo) const {
  Object* ui = background->parent();
  const auto* canvas = ui ? ui->get<engine::Canvas>() : nullptr;
  Object* card = ui ? ui->find("LastCells") : nullptr;
  auto* box = text.get<engine::RectTransform>();
  if (!canvas || !canvas->landscape() || !card || !box || !card->get<engine::RectTransform>())
    return;
  // In landscape the bucket stands in the side column by the card's edge, and the text, which
  // reads leftwards from it, would cross that edge: it rises over the card's middle instead, no
  // wider than the card at the largest it grows to.
  const engine::Rect c = card->get<engine::RectTransform>()->window_rect();
  const float s = canvas->scale();
  box->set_pivot({0.5f, 0.5f});
  // The card's width is in window pixels, so it is divided by the canvas scale, and by the growth
  // because the text is scaled up later. A card of 900 pixels, a scale of 1.5 and a growth of 1.2
  // would give at most 810 / 1.8 = 450 units.
  box->set_size({std::min(box->size().x, 0.9f * c.w / (kAchievementGrowth * s)), box->size().y});
  if (auto* t = text.get<engine::Text>()) t->h_align = engine::HAlign::Center;
  const engine::Vec3 from{c.x + c.w / 2, c.y + c.h * 0.3f, text.position().z};
  text.set_position(from);
  riseTo = from.y + 100 * s;
}

void GameManager::onStartAchievement(Object& achievementText) {
  widgets::setTextEnabled(achievementText, true);
}

void GameManager::onCompleteAchievement(Object& achievementText) {
  achievementText.destroy();
}

}  // namespace tessera
