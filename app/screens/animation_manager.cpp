#include "app/screens/animation_manager.h"

#include <algorithm>

#include "app/board/board_widgets.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace tessera {
namespace {

engine::Tweens* tweensOf(const engine::Object& object) {
  engine::Engine* e = object.scene() ? object.scene()->engine() : nullptr;
  return e ? &e->tweens() : nullptr;
}

}  // namespace

void AnimationManager::panelOpenAnimation(engine::Object& panel) {
  engine::Object* content = panel.child(0);
  if (!content) return;
  if (engine::Tweens* tweens = tweensOf(*content)) {
    engine::TweenOptions options;
    options.ease = kOpenEase;
    tweens->scale(*content, {1, 1, 1}, kOpenDuration, std::move(options));
  } else {
    content->set_local_scale({1, 1, 1});
  }
}

void AnimationManager::panelCloseAnimation(engine::Object& panel, std::function<void()> closed) {
  engine::Object* content = panel.child(0);
  engine::Tweens* tweens = content ? tweensOf(*content) : nullptr;
  if (!tweens) {
    if (content) content->set_local_scale({0, 0, 0});
    if (closed) closed();
    return;
  }
  engine::TweenOptions options;
  options.ease = kCloseEase;
  options.on_complete = std::move(closed);
  tweens->scale(*content, {0, 0, 0}, kCloseDuration, std::move(options));
}

void AnimationManager::imageFillAnimation(float dt) {
  if (!title) return;
  const auto full = [&](std::size_t i) { return widgets::fill(*title->child(i)) >= 1; };
  const auto grow = [&](std::size_t i) {
    engine::Object& image = *title->child(i);
    widgets::setFill(image, std::min(1.0f, widgets::fill(image) + dt * kFillSpeed));
  };
  // Each image starts once the ones before it are full, possibly in the same frame.
  for (std::size_t i = 0; i < title->child_count(); ++i) {
    if (i == 0 && !full(0)) grow(0);
    if (i == 1 && full(0)) grow(1);
    if (i == 2 && full(0) && full(1)) grow(2);
  }
}

bool AnimationManager::checkFillAmount() const {
  if (!title || title->child_count() == 0) return false;
  for (std::size_t i = 0; i + 1 < title->child_count(); ++i)
    if (widgets::fill(*title->child(i)) < 1) return false;
  return true;
}

// Requested every frame once the images are full; the tween rule drops identical requests
// while the tween runs, so the icon grows once.
void AnimationManager::iconAnimation() {
  if (!title || title->child_count() == 0) return;
  engine::Object& icon = *title->child(title->child_count() - 1);
  if (engine::Tweens* tweens = tweensOf(icon)) {
    engine::TweenOptions options;
    options.ease = kIconEase;
    tweens->scale(icon, {1, 1, 1}, kIconDuration, std::move(options));
  }
}

void AnimationManager::update() {
  if (!title) return;
  imageFillAnimation(engine().clock().delta());
  if (checkFillAmount()) iconAnimation();
}

}  // namespace tessera
