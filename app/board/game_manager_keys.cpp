// SPDX-License-Identifier: Apache-2.0
// The board's keys: each does what its button, or the wheel, does.
#include "app/board/game_manager.h"
#include "app/board/last_cells.h"
#include "app/screens/keys_overlay.h"
#include "engine/ui/event_system.h"

namespace tessera {

using engine::Key;

void GameManager::keyboard() {
  if (!input->any_key() || panelShowing()) return;
  // While F6 has given the arrows and Tab to the buttons, they are not the board's.
  const bool arrows = !(events && events->keys_on_ui());
  // The view keys wait while a view move (reset, hint, preview) is under way, as the buttons do.
  if (canReset) {
    const auto held = [&](Key a, Key b) {
      return (arrows && input->key_typed(a)) || input->key_typed(b);
    };
    const engine::Vec2 pan{float(held(Key::Right, Key::D)) - float(held(Key::Left, Key::A)),
                           float(held(Key::Up, Key::W)) - float(held(Key::Down, Key::S))};
    if (pan.x != 0 || pan.y != 0) cameraHandler->keyPan(pan);
    const float zoom = float(input->key_typed(Key::Plus)) - float(input->key_typed(Key::Minus));
    if (zoom != 0) cameraHandler->keyZoom(zoom);
  }
  if (input->key_pressed(Key::Zero)) resetButtonClick(kResetSeconds);
  // P toggles the preview: a second press goes back to the board, as back does.
  if (isDone && !isTextureComplete && input->key_pressed(Key::P)) {
    back();
    return;
  }
  // The palette and the tools are hidden in the preview and once the picture is finished.
  if (isDone || isTextureComplete) return;
  if (input->key_pressed(Key::LeftBracket)) selectColourWithCellsLeft(-1);
  if (input->key_pressed(Key::RightBracket)) selectColourWithCellsLeft(1);
  if (input->key_pressed(Key::H)) hint(kHintSeconds);
  if (arrows && input->key_pressed(Key::Tab)) lastCells->step(1);
  if (arrows && input->key_pressed(Key::BackTab)) lastCells->step(-1);
  if (input->key_pressed(Key::B)) paintbucket();
  if (input->key_pressed(Key::P)) done(true);
  if (input->key_pressed(Key::O)) setColourOnly(!colourOnly_);
}

void GameManager::selectColourWithCellsLeft(int step) {
  const int n = static_cast<int>(mapping.size());
  if (n == 0) return;
  // With no colour selected yet, "next" starts at the first and "previous" at the last.
  const int from = currentColorButton ? currentIndex : (step > 0 ? -1 : n);
  for (int i = 1; i <= n; ++i) {
    const int k = ((from + step * i) % n + n) % n;
    if (k == currentIndex && currentColorButton) return;  // no other colour has cells left
    if (mapping[static_cast<std::size_t>(k)].empty()) continue;
    if (engine::Object* button = paletteButton(k)) colorSelection(*button);
    return;
  }
}

}  // namespace tessera
