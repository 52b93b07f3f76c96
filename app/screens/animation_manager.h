// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/ease.h"

namespace tessera {

// The pop-up panel animations and the title animation. A panel is an object whose first
// child holds its content: opening grows the content from nothing with a small overshoot,
// closing shrinks it to nothing before the panel is hidden. Each panel owner keeps its own
// AnimationManager; one placed on a screen object with `title` set also runs the title.
class AnimationManager : public engine::Component {
 public:
  static constexpr float kOpenDuration = 0.3f;
  static constexpr engine::Ease kOpenEase = engine::Ease::Spring;
  static constexpr float kCloseDuration = 0.2f;
  static constexpr engine::Ease kCloseEase = engine::Ease::Linear;
  static constexpr float kFillSpeed = 1.9f;  // fill amount per second
  static constexpr float kIconDuration = 1.0f;
  static constexpr engine::Ease kIconEase = engine::Ease::ElasticOut;

  // Title graphic, set in the layout: children 0-2 are fill images, the last is the icon.
  engine::Object* title = nullptr;

  // The caller shows the panel first.
  void panelOpenAnimation(engine::Object& panel);
  // Shrinks the content; when it is gone, `closed` runs (the owner's setActiveFalse). The panel
  // stays visible and live meanwhile. A later open cancels the close and `closed` never runs.
  void panelCloseAnimation(engine::Object& panel, std::function<void()> closed);

  void imageFillAnimation(float dt);
  bool checkFillAmount() const;
  void iconAnimation();

 protected:
  void update() override;
};

// A panel owner's panelCloseAnimation: shrinks `panel` with the owner's `animations` (at once
// without one), then the owner's setActiveFalse(panel) hides it, unless the owner or the panel
// is gone by then.
template <class Owner>
void closePanel(AnimationManager* animations, Owner& owner, engine::Object& panel) {
  if (!animations) {
    owner.setActiveFalse(panel);
    return;
  }
  animations->panelCloseAnimation(panel, [self = owner.weak_as(&owner), target = panel.weak()] {
    if (self && target) self->setActiveFalse(*target.get());
  });
}

}  // namespace tessera
