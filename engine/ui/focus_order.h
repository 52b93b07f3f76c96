// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Control;
class Scene;

// A control the keyboard can reach, with where it lies.
struct Focusable {
  Control* control = nullptr;
  Rect rect;  // window pixels
};

// The controls that take presses (buttons, toggles: no sliders or scroll views) which are
// interactable and have room on screen, in reading order: rows from the top down, each row from
// the left. A panel that covers its whole canvas and takes presses (a dialog's dimmed backdrop)
// hides everything drawn before it, so the keys stay inside the dialog. Controls scrolled out
// of sight stay in the order, so that the focus can bring them back into view. `dialog`, when
// given, says whether such a panel shows.
std::vector<Focusable> focus_order(Scene& scene, bool* dialog = nullptr);

enum class FocusMove { Next, Previous, Left, Right, Up, Down };

// Where the focus goes from `from` (an index into `order`): Next and Previous wrap around;
// Left and Right step along the reading order without wrapping; Up and Down go to the nearest
// control above or below, favouring the same column, as a grid's cells lie. Returns `from`
// when there is nowhere to go.
std::size_t move_focus(const std::vector<Focusable>& order, std::size_t from, FocusMove move);

}  // namespace engine
