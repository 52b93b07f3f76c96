// SPDX-License-Identifier: Apache-2.0
#include "app/screens/animation_manager.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"

namespace tessera {
namespace {

engine::Tweens* tweensOf(const engine::Object& object) {
  engine::Engine* e = object.scene() ? object.scene()->engine() : nullptr;
  return e ? &e->tweens() : nullptr;
}

// A title image's fill amount; a child without an image counts as full.
float fillOf(const engine::Object& o) {
  const auto* image = o.get<engine::Image>();
  return image ? image->fill_amount() : 1.0f;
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
  const auto full = [&](std::size_t i) { return fillOf(*title->child(i)) >= 1; };
  const auto grow = [&](std::size_t i) {
    if (auto* image = title->child(i)->get<engine::Image>())
      image->set_fill_amount(std::min(1.0f, image->fill_amount() + dt * kFillSpeed));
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
    if (fillOf(*title->child(i)) < 1) return false;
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
  if (checkFillAmount())
    iconAnimation();
  else
    engine().keep_awake();  // the title's letters are still filling
}

}  // namespace tessera
