// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace tessera {

// A short message over the screen, shown and hidden at once (no fading). A scheduled hide is
// never cancelled: a second message shown before the first one's delay has run out is hidden
// when that delay ends.
class Toast : public engine::Component {
 public:
  // The toast created last; callers show messages through it.
  static inline Toast* current = nullptr;

  engine::Text* toast_Text = nullptr;
  engine::CanvasGroup* _canvasGroup = nullptr;

  ~Toast() override;

  // Registers as current, finds the opacity group on its object and the first text below it,
  // and hides. Runs when the toast starts, or earlier when its maker calls it.
  void initialize();
  void Show(const std::string& message, float hideDelay);
  void Hide();
  bool showing() const { return _canvasGroup && _canvasGroup->alpha > 0; }

 protected:
  void start() override;
};

// The toast of every screen: a dark bar low on the screen with a white message,
// created hidden. `parent` is a canvas or an element under one.
engine::Object& makeToast(engine::Object& parent);

}  // namespace tessera
