// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <span>

#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace tessera {

// The "?" card that lists the keys. It lives on an always-active holder; its panel (dimmed,
// taking every press, so nothing under it is pressed) shows and hides. "?" opens it; "?",
// the back key or a press anywhere closes it.
//
// A screen whose controller also reads keys calls step() itself at the start of its frame and
// leaves the frame's input alone when it returns true (set drivenByOwner); otherwise the
// overlay steps in its own update.
class KeysOverlay : public engine::Component {
 public:
  const engine::Input* input = nullptr;
  engine::Object* panel = nullptr;
  bool drivenByOwner = false;

  bool showing() const { return panel && panel->active_self(); }
  void show(bool visible);
  // This frame's input for the overlay. True when it was the overlay's: the overlay shows, or
  // it has just opened or closed.
  bool step();

 protected:
  void update() override;
};

// One line of the card: the keys, and what they do.
struct KeyRow {
  const char* keys;
  const char* action;
};

// What the board's keys do, and what the keys do on the screens that have buttons only.
std::span<const KeyRow> boardKeys();
std::span<const KeyRow> screenKeys();

// Builds the holder "KeysOverlay" with its hidden panel "Panel" listing `rows` under the canvas
// `ui` (last, so it lies over every other element made before it).
KeysOverlay& makeKeysOverlay(engine::Object& ui, const engine::Input* input,
                             std::span<const KeyRow> rows);

}  // namespace tessera
