// SPDX-License-Identifier: Apache-2.0
#include "app/home/language_panel.h"

#include <string>
#include <vector>

#include "app/home/home.h"
#include "app/screens/languages.h"
#include "app/screens/ui_kit.h"
#include "engine/core/translate.h"

namespace tessera {
namespace {

constexpr float kRowStep = 136, kTop = 230;

// The choices: the system's language first (id 0), then each installed one.
std::vector<Language> choices() {
  std::vector<Language> all{{0, "", N_("System language")}};
  for (const Language& l : shippedLanguages()) all.push_back(l);
  return all;
}

std::string nameOf(int32_t id) {
  for (const Language& l : shippedLanguages())
    if (l.id == id) return l.name;
  return _("System language");
}

}  // namespace

void languageRow(engine::Object& card, Home& home, float y) {
  kit::label(card, "LanguageIcon", kit::icon(kit::glyph::kGlobe), 48, kit::kAccent, {0, 1},
             {110, y}, {80, 80});
  auto& caption =
      kit::label(card, "LanguageLabel", _("Language"), 46, kit::kInk, {0, 1}, {310, y}, {300, 80});
  caption.h_align = engine::HAlign::Left;
  const int32_t id = home.preferences ? savedLanguage(*home.preferences) : 0;
  engine::Object& button = kit::pillButton(card, "Language", nameOf(id), false, {1, 1}, {-230, y},
                                           {340, 100}, [&home] { home.openLanguages(); });
  button.find("Label")->get<engine::Text>()->font_size = 36;  // the longer names on one line
}

engine::Object& languagePanel(engine::Object& canvas, Home& home) {
  const std::vector<Language> all = choices();
  const float rows = float((all.size() + 1) / 2);
  engine::Object& panel = kit::panel(canvas, "LanguagePanel", {880, kTop + 260 + rows * kRowStep});
  engine::Object& card = *panel.child(0);
  kit::label(card, "Heading", _("Language"), 60, kit::kInk, {0.5f, 1}, {0, -110}, {820, 90}).font =
      kit::kBoldFont;
  const int32_t inUse = home.preferences ? savedLanguage(*home.preferences) : 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Language& l = all[i];
    // The system's language on a row of its own when the rest fill whole rows.
    const bool alone = i == 0 && all.size() % 2 == 1;
    const std::size_t slot = i == 0 ? 0 : i + (all.size() % 2 == 1 ? 1 : 0);
    const float x = alone ? 0.0f : (slot % 2 == 0 ? -200.0f : 200.0f);
    const float y = -kTop - float(slot / 2) * kRowStep;
    const std::string name = l.id == 0 ? engine::tr(l.name) : std::string(l.name);
    kit::pillButton(card, std::string("Choice") + (l.id == 0 ? "System" : l.code), name,
                    l.id == inUse, {0.5f, 1}, {x, y}, {alone ? 780.0f : 380.0f, 112},
                    [&home, id = l.id] { home.languageChosen(id); });
  }
  kit::pillButton(card, "Close", _("Cancel"), false, {0.5f, 0}, {0, 100}, {400, 112},
                  [&home, &panel] { home.panelCloseAnimation(panel); });
  return panel;
}

}  // namespace tessera
