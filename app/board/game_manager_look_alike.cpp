// SPDX-License-Identifier: Apache-2.0
// Look-alike colours: the selected colour beside the one it is hard to tell from, and the
// "this colour only" veil over the cells of all other colours.
#include <cstring>
#include <string>

#include "app/board/board_widgets.h"
#include "app/board/cell_symbols.h"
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
      widgets::setText(*number, paletteLabel(k, symbols));
      // A mark and two digits fit the small disc only in a smaller size.
      if (symbols) widgets::setFontSize(*number, kLookAlikeSymbolsFontSize);
      widgets::setTextColor(*number, fontColorCalculation(c));
    }
  };
  show("This", currentIndex);
  show("That", other);
}

void GameManager::setColourOnly(bool on) {
  // Nothing to single out before the palette is made, nor where the layout has no veil.
  if (on && (!veil || !currentColorButton)) return;
  colourOnly_ = on;
  if (!veil) return;
  if (on) drawVeil();
  veil->object().set_active(on);
}

void GameManager::colourOnlyPress(engine::Object& button) {
  if (&button == currentColorButton) {
    setColourOnly(!colourOnly_);
    return;
  }
  colorSelection(button);
  setColourOnly(true);
}

void GameManager::drawVeil() {
  const int w = pictureWidth(), h = pictureHeight();
  if (!veil || w <= 0 || h <= 0) return;
  if (!veilTexture2D || veilTexture2D->width() != w || veilTexture2D->height() != h) {
    veilTexture2D = std::make_shared<engine::Texture>(w, h, engine::PixelFormat::RGBA32);
    veilTexture2D->set_filter(engine::Filter::Point);
    veil->sprite = engine::Sprite::whole(veilTexture2D);
  }
  const auto byte = [](float c) { return static_cast<uint8_t>(c * 255.0f + 0.5f); };
  const uint8_t veilBytes[4] = {byte(kVeilColor.r), byte(kVeilColor.g), byte(kVeilColor.b),
                                byte(kVeilColor.a)};
  // Numbered cells of other colours, painted or not, go under the veil; the selected colour's
  // and the blank cells (white already, and a veil would only tint them) stay clear.
  for (int y = 0; y < h; ++y) {
    uint8_t* out = veilTexture2D->row(y);
    for (int x = 0; x < w; ++x, out += 4) {
      const engine::Color raw = originalTexture2D->get_pixel(x, y);
      const bool other =
          raw.a >= kNumberedAlpha && colorTrack.find(roundColor(raw)) != currentIndex;
      if (other)
        std::memcpy(out, veilBytes, 4);
      else
        std::memset(out, 0, 4);
    }
  }
  veilTexture2D->apply();
}

}  // namespace tessera
