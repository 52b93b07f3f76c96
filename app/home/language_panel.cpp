// SPDX-License-Identifier: Apache-2.0
#include "app/home/language_panel.h"

#include <string>
#include <vector>

#include "app/board/board_art.h"
#include "app/home/home.h"
#include "app/screens/languages.h"
#include "app/screens/ui_kit.h"
#include "engine/core/translate.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_responder.h"

namespace tessera {
namespace {

// Buttons are 112 high, so a step of 136 leaves 24 between rows; kTop is the first row's centre
// below the card's top.
constexpr float kRowStep = 136, kTop = 210;
// Indexed by columns - 2, so placeChoices takes two or three columns and no other number.
constexpr float kCardWidth[] = {880, 1300};  // two columns, three

// The choices: the system's language first (id 0), then each installed one.
std::vector<Language> choices() {
  // The name is only marked for translation here; languagePanel translates it when it makes the
  // button.
  std::vector<Language> all{{0, "", N_("System language")}};
  for (const Language& l : shippedLanguages()) all.push_back(l);
  return all;
}

// Id 0 and a saved id that is no longer among the shipped languages both fall through to the
// system's name.
std::string nameOf(int32_t id) {
  for (const Language& l : shippedLanguages())
    if (l.id == id) return l.name;
  return _("System language");
}

}  // namespace

void languageRow(engine::Object& card, Home& home, float y) {
  kit::label(card, "LanguageIcon", kit::icon(kit::glyph::kGlobe), 48, kit::kAccent, {0, 1},
             {110, y}, {80, 80});
  // Starts at 160 units like the switches' captions and ends at 460; on the 880 card the button
  // begins at 480.
  auto& caption =
      kit::label(card, "LanguageLabel", _("Language"), 46, kit::kInk, {0, 1}, {310, y}, {300, 80});
  caption.h_align = engine::HAlign::Left;
  const int32_t id = home.preferences ? savedLanguage(*home.preferences) : 0;
  engine::Object& button = kit::pillButton(card, "Language", nameOf(id), false, {1, 1}, {-230, y},
                                           {340, 100}, [&home] { home.openLanguages(); });
  button.find("Label")->get<engine::Text>()->font_size = 36;  // the longer names on one line
}

// The choices in `columns` columns from the top of `card`, the system's language on a row of
// its own where that leaves the rest whole rows; the card as tall as they need.
void placeChoices(engine::Object& card, const std::vector<engine::Object*>& buttons, int columns) {
  const std::size_t n = buttons.size(), across = std::size_t(columns);
  // True when one choice would be left over: 7 choices in three columns are 1 + 6, so the first
  // gets its own row. With 8 two are left over, and the last row simply stays short.
  const bool alone = n % across != 0 && (n - 1) % across == 0;
  // Margins of 50 a side. Two columns: 880 - 100 = 780, less one gap, gives cells of 380.
  const float width = kCardWidth[columns - 2] - 100, gap = 20;
  const float cell = (width - gap * float(columns - 1)) / float(columns);
  for (std::size_t i = 0; i < n; ++i) {
    // A lone first choice uses up its whole row, so the others skip ahead: in three columns choice
    // 1 takes slot 3, the start of the second row.
    const std::size_t slot = i == 0 || !alone ? i : i + across - 1;
    const bool wide = alone && i == 0;
    const float x = wide ? 0.0f : -width / 2 + cell / 2 + float(slot % across) * (cell + gap);
    auto* rt = buttons[i]->get<engine::RectTransform>();
    rt->set_anchored_position({x, -kTop - float(slot / across) * kRowStep});
    rt->set_size({wide ? width : cell, 112});
    buttons[i]->get<engine::Image>()->sprite = art::card({wide ? width : cell, 112}, 56);
    buttons[i]->find("Label")->get<engine::RectTransform>()->set_size({wide ? width : cell, 112});
  }
  // The lone choice counts as a full row before rounding up: 7 in three columns give (7 + 2 + 2) /
  // 3 = 3.
  const std::size_t rows = (n + (alone ? across - 1 : 0) + across - 1) / across;
  // Three rows make 210 + 130 + 408 = 748 units; the 130 keeps the last row clear of the Cancel
  // button.
  const engine::Vec2 size{kCardWidth[columns - 2], kTop + 130 + float(rows) * kRowStep};
  card.get<engine::RectTransform>()->set_size(size);
  card.get<engine::Image>()->sprite = art::card(size);
}

engine::Object& languagePanel(engine::Object& canvas, Home& home) {
  const std::vector<Language> all = choices();
  // The height of 600 is provisional; placeChoices sets the real one.
  engine::Object& panel = kit::panel(canvas, "LanguagePanel", {kCardWidth[0], 600});
  engine::Object& card = *panel.child(0);
  kit::label(card, "Heading", _("Language"), 60, kit::kInk, {0.5f, 1}, {0, -100}, {820, 90}).font =
      kit::kBoldFont;
  const int32_t inUse = home.preferences ? savedLanguage(*home.preferences) : 0;
  std::vector<engine::Object*> buttons;
  for (const Language& l : all) {
    // Languages go by their own names, untranslated, so that a reader finds theirs whatever
    // language is in use.
    const std::string name = l.id == 0 ? engine::tr(l.name) : std::string(l.name);
    buttons.push_back(&kit::pillButton(
        card, std::string("Choice") + (l.id == 0 ? "System" : l.code), name, l.id == inUse,
        {0.5f, 1}, {0, 0}, {380, 112}, [&home, id = l.id] { home.languageChosen(id); }));
  }
  // Closes the panel without touching the saved language.
  kit::pillButton(card, "Close", _("Cancel"), false, {0.5f, 0}, {0, 100}, {400, 112},
                  [&home, &panel] { home.panelCloseAnimation(panel); });
  // Two columns on a phone's window; a wide one, 1080 units high, takes three across.
  panel.add<engine::LayoutResponder>().set([&card, buttons](const engine::Canvas& c) {
    placeChoices(card, buttons, c.landscape() ? 3 : 2);
  });
  return panel;
}

}  // namespace tessera
