// Look-alike colours: the selected colour beside the one it is hard to tell from.
#include <string>

#include "app/board/board_widgets.h"
#include "app/board/game_manager.h"

namespace tessera {

void GameManager::showLookAlike() {
  if (!lookAlikePair) return;
  const auto n = static_cast<std::size_t>(currentIndex);
  const int other = currentColorButton && n < lookAlike.size() ? lookAlike[n] : -1;
  lookAlikePair->set_active(other >= 0);
  if (other < 0) return;
  const auto show = [this](const char* name, int k) {
    engine::Object* disc = lookAlikePair->find(name);
    if (!disc) return;
    const engine::Color c = palette[static_cast<std::size_t>(k)];
    widgets::setImageColor(*disc, c);
    if (engine::Object* number = disc->find("Number")) {
      widgets::setText(*number, std::to_string(k));
      widgets::setTextColor(*number, fontColorCalculation(c));
    }
  };
  show("This", currentIndex);
  show("That", other);
}

}  // namespace tessera
