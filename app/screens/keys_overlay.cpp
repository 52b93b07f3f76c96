// SPDX-License-Identifier: Apache-2.0
#include "app/screens/keys_overlay.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/board/board_art.h"
#include "app/screens/ui_kit.h"
#include "engine/core/translate.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_responder.h"

namespace tessera {

namespace {

// What the window and the board answer; the window's keys hold on every screen.
constexpr std::array kBoardRows{
    KeyRow{N_("Arrows, W A S D"), N_("Pan the picture")},
    KeyRow{N_("+  -  Ctrl+wheel"), N_("Zoom in, out")},
    KeyRow{"0", N_("Reset the view")},
    KeyRow{"[  ]", N_("Previous, next colour")},
    KeyRow{"H", N_("Hint")},
    KeyRow{N_("Tab, Shift+Tab"), N_("Next, previous cell")},
    KeyRow{"B", N_("Paint bucket")},
    KeyRow{"P", N_("Preview")},
    KeyRow{"O", N_("This colour only")},
    KeyRow{"F6", N_("Keys to the buttons, back")},
    KeyRow{N_("Escape"), N_("Back")},
    KeyRow{N_("F11, Alt+Enter"), N_("Fullscreen")},
    KeyRow{N_("Ctrl+Q"), N_("Quit")},
    KeyRow{"?", N_("This list")},
};

// Tab and the arrows act on buttons here, not on the picture as in kBoardRows. N_ only marks the
// words for translation; makeKeysOverlay translates them.
constexpr std::array kScreenRows{
    KeyRow{N_("Tab, Shift+Tab"), N_("Next, previous button")},
    KeyRow{N_("Arrows"), N_("Move between buttons")},
    KeyRow{N_("Return, Space"), N_("Press the button")},
    KeyRow{N_("Escape"), N_("Back, close")},
    KeyRow{N_("F11, Alt+Enter"), N_("Fullscreen")},
    KeyRow{N_("Ctrl+Q"), N_("Quit")},
    KeyRow{"?", N_("This list")},
};

// The action column is wide enough for the longest action ("Previous, next colour") on one
// line with room to spare, as hinted glyphs at small window sizes come out a little wider.
constexpr float kRowHeight = 76, kTop = 150, kCardWidth = 1000;
// The card's gap to the canvas's top and bottom edges when its rows close up to fit.
constexpr float kMargin = 20;

// Title space, rows and bottom space: 7 rows of 76 give 150 + 532 + 60 = 742. A row height of 0
// gives the fixed 210, which fitRows takes off first.
float cardHeight(float rowHeight, std::size_t rows) {
  return kTop + rowHeight * float(rows) + 60;
}

// Where the canvas is too low for the card (a landscape window), the rows close up.
void fitRows(engine::Object& card, std::size_t rows, const engine::Canvas& canvas) {
  // On a canvas 1080 high, 14 rows get (1080 - 40 - 210) / 14, about 59 each, and the card becomes
  // 1040 high.
  const float room = (canvas.size().y - 2 * kMargin - cardHeight(0, rows)) / float(rows);
  // Worked out afresh from the canvas, not from the present height, so rows that closed up open
  // again to 76 when there is room.
  const float rowHeight = std::min(kRowHeight, room);
  const engine::Vec2 size{kCardWidth, cardHeight(rowHeight, rows)};
  card.get<engine::RectTransform>()->set_size(size);
  if (auto* image = card.get<engine::Image>()) image->sprite = art::card(size);
  for (std::size_t i = 0; i < rows; ++i) {
    // The names "Row0", "Row1" and on, "Keys" and "Action" must match those given in
    // makeKeysOverlay, or the row is skipped and keeps its old place.
    engine::Object* row = card.find("Row" + std::to_string(i));
    if (!row) continue;
    auto* r = row->get<engine::RectTransform>();
    r->set_size({kCardWidth - 80, rowHeight});
    // The half puts the position at the row's middle, below the card's top edge: at full height
    // row 0 lies at -150 - 38 = -188. makeKeysOverlay uses the same formula.
    r->set_anchored_position({0, -kTop - rowHeight * (float(i) + 0.5f)});
    for (const char* label : {"Keys", "Action"})
      if (engine::Object* o = row->find(label)) {
        auto* l = o->get<engine::RectTransform>();
        l->set_size({l->size().x, std::min(70.0f, rowHeight)});
      }
  }
}

}  // namespace

// The span points at a constant array that lasts for the whole run, so callers may keep it.
std::span<const KeyRow> boardKeys() {
  return kBoardRows;
}

std::span<const KeyRow> screenKeys() {
  return kScreenRows;
}

void KeysOverlay::show(bool visible) {
  if (!panel) return;
  panel->set_active(visible);
  const float scale = visible ? 1.0f : 0.0f;  // the card stays at 0 while hidden, as made
  if (panel->child_count() > 0) panel->child(0)->set_local_scale({scale, scale, scale});
}

// True means the overlay used this frame's input, including the frame in which it opens or closes.
// An owner that calls this itself can then leave the same key press alone.
bool KeysOverlay::step() {
  if (!input || !panel) return false;
  const bool question = input->key_pressed(engine::Key::Question);
  // Opening returns at once, so the '?' press that opens the list cannot also close it in the same
  // step.
  if (!showing()) {
    if (!question) return false;
    show(true);
    return true;
  }
  // A press anywhere closes the list, on the card too. The touch count is tested before touch 0 is
  // read, and only a touch that begins now counts.
  const bool press =
      input->mouse_down(0) || input->mouse_down(1) || input->mouse_down(2) ||
      (input->touch_count() > 0 && input->touch(0)->phase == engine::TouchPhase::Began);
  if (question || input->back_pressed() || press) show(false);
  return true;
}

void KeysOverlay::update() {
  // With an owner driving, a second step in the same frame could see the same '?' press and undo
  // the first.
  if (!drivenByOwner) step();
}

KeysOverlay& makeKeysOverlay(engine::Object& ui, const engine::Input* input,
                             std::span<const KeyRow> rows) {
  engine::Object& holder = ui.create_child("KeysOverlay");
  engine::RectTransform::stretch(holder);
  // Built at full row height; the layout responder below fits it to the canvas.
  const float height = cardHeight(kRowHeight, rows.size());
  engine::Object& panel = kit::panel(holder, "Panel", {kCardWidth, height});
  engine::Object& card = *panel.child(0);
  kit::label(card, "Title", _("Keys"), 52, kit::kInk, {0.5f, 1}, {0, -75}, {820, 80});
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const float y = -kTop - kRowHeight * (float(i) + 0.5f);
    engine::Object& row = card.create_child("Row" + std::to_string(i));
    kit::rect(row, {0.5f, 1}, {0, y}, {kCardWidth - 80, kRowHeight});
    kit::label(row, "Keys", engine::tr(rows[i].keys), 38, kit::kAccent, {0, 0.5f}, {200, 0},
               {360, 70});
    // The two columns take 360 + 520 = 880 of the row's 920, so widening one means narrowing the
    // other.
    kit::label(row, "Action", engine::tr(rows[i].action), 38, kit::kInk, {1, 0.5f}, {-280, 0},
               {520, 70});
  }
  // Only the row count is kept, not the span. The card is a descendant of the holder that carries
  // this responder.
  holder.add<engine::LayoutResponder>().set(
      [&card, n = rows.size()](const engine::Canvas& canvas) { fitRows(card, n, canvas); });
  // The component sits on the holder because show() switches only the panel off; on the panel it
  // would stop updating while hidden and miss the '?' that opens it.
  auto& overlay = holder.add<KeysOverlay>();
  overlay.input = input;
  overlay.panel = &panel;
  return overlay;
}

}  // namespace tessera
