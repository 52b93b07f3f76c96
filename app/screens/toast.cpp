// SPDX-License-Identifier: Apache-2.0
#include "app/screens/toast.h"

#include "engine/core/translate.h"
#include "engine/runtime/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace tessera {

// Shows a short message by switching a canvas group's opacity between 1 and 0, while the object
// itself stays active. makeToast() builds the bar and calls initialize() at once, so current and
// the two pointers are ready before start() runs. Show() leaves the hiding to a delayed engine
// call. The destructor clears current only if it still points here, so a newer toast stays
// registered.
Toast::~Toast() {
  if (current == this) current = nullptr;
}

void Toast::start() {
  // A second initialize() would hide a message shown before start() ran.
  if (current != this) initialize();
}

void Toast::initialize() {
  current = this;
  _canvasGroup = object().get<engine::CanvasGroup>();
  toast_Text = object().get_in_children<engine::Text>();
  Hide();
}

void Toast::Show(const std::string& message, float hideDelay) {
  if (toast_Text) toast_Text->text = engine::tr(message);
  if (_canvasGroup) _canvasGroup->alpha = 1;
  // The weak reference turns the delayed call into a no-op if the toast is gone by then.
  engine().after(object(), hideDelay, [self = weak_as(this)] {
    if (self) self->Hide();
  });
}

void Toast::Hide() {
  if (_canvasGroup) _canvasGroup->alpha = 0;
}

engine::Object& makeToast(engine::Object& parent) {
  engine::Object& toast = parent.create_child("Toast");
  toast.add<engine::RectTransform>(engine::Vec2{0.5f, 0}, engine::Vec2{0.5f, 0},
                                   engine::Vec2{-360, 360}, engine::Vec2{360, 472});
  auto& group = toast.add<engine::CanvasGroup>();
  group.interactable = false;
  group.blocks_raycasts = false;  // presses go through to the screen below
  auto& box = toast.add<engine::Image>();
  box.color = {0.16f, 0.15f, 0.14f, 0.88f};
  box.raycast_target = false;
  engine::Object& label = toast.create_child("Text");
  engine::RectTransform::stretch(label, 16);
  auto& text = label.add<engine::Text>(std::string(), 44.0f);
  text.color = engine::Color::white();
  // Comes last because initialize() looks up the group and the child text, which must exist by
  // now.
  toast.add<Toast>().initialize();
  return toast;
}

}  // namespace tessera
