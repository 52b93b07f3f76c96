// SPDX-License-Identifier: Apache-2.0
#include "app/board/board_widgets.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tessera::widgets {

// A pointer from the lookup is tested before use here and in the helpers below, so callers can
// pass an object without checking which widget it carries.
void setImageColor(engine::Object& object, engine::Color color) {
  if (auto* image = object.get<engine::Image>()) image->color = color;
}

engine::Color imageColor(const engine::Object& object) {
  const auto* image = object.get<engine::Image>();
  return image ? image->color : engine::Color::clear();
}

void setFill(engine::Object& object, float amount) {
  if (auto* image = object.get<engine::Image>()) image->set_fill_amount(amount);
}

float fill(const engine::Object& object) {
  const auto* image = object.get<engine::Image>();
  return image ? image->fill_amount() : 0.0f;
}

void setText(engine::Object& object, const std::string& value) {
  if (auto* t = object.get<engine::Text>()) t->text = value;
}

std::string text(const engine::Object& object) {
  const auto* t = object.get<engine::Text>();
  return t ? t->text : std::string();
}

void setFontSize(engine::Object& object, int size) {
  if (auto* t = object.get<engine::Text>()) t->font_size = static_cast<float>(size);
}

// The size is stored as a float and the cast drops any fraction, so 30.5 reads back as 30.
int fontSize(const engine::Object& object) {
  const auto* t = object.get<engine::Text>();
  return t ? static_cast<int>(t->font_size) : 0;
}

void setTextColor(engine::Object& object, engine::Color color) {
  if (auto* t = object.get<engine::Text>()) t->color = color;
}

// This searches with get_in_children, where the other text helpers use get, so the object passed
// can be a parent of the one that carries the text.
void setTextEnabled(engine::Object& object, bool enabled) {
  if (auto* t = object.get_in_children<engine::Text>()) t->set_enabled(enabled);
}

// The handler is added to those already on the button, so wiring the same button twice makes one
// press run both.
void onPress(engine::Object& object, std::function<void()> handler) {
  if (auto* b = object.get<engine::Button>()) b->on_click.add(std::move(handler));
}

void onLongPress(engine::Object& object, std::function<void()> handler) {
  if (auto* b = object.get<engine::Button>()) b->on_long_press.add(std::move(handler));
}

namespace {

// The count sits in the lower part of the disc and the number moves up to make room, both
// in reference units of the button.
constexpr float kCountFontSize = 30, kCountRise = 24, kNumberRise = 10;
// Multiplies the number's own alpha, so a number at 0.5 gives a count at 0.4.
constexpr float kCountAlpha = 0.8f;

// Both offsets get the same value, which shifts the number without resizing its box. The test
// skips the write when it already sits at that height.
void raiseNumber(engine::Object& button, float rise) {
  if (button.child_count() == 0) return;
  if (auto* rt = button.child(0)->get<engine::RectTransform>())
    if (rt->offset_min().y != rise) rt->set_offsets({0, rise}, {0, rise});
}

}  // namespace

void setCellsLeft(engine::Object& button, int left) {
  engine::Object* count = button.find("CellsLeft");
  if (left <= 0) {
    // A count that was never made or is already hidden needs no work, so repeated calls with 0
    // leave the number's position alone.
    if (count && count->active_self()) {
      count->set_active(false);
      raiseNumber(button, 0);
    }
    return;
  }
  if (!count) {
    count = &button.create_child("CellsLeft");
    // With the constants above, the box runs from 24 - 15 = 9 to 24 + 15 = 39 units, as high as
    // the font size.
    count->add<engine::RectTransform>(engine::Vec2{0, 0}, engine::Vec2{1, 0},
                                      engine::Vec2{0, kCountRise - kCountFontSize / 2},
                                      engine::Vec2{0, kCountRise + kCountFontSize / 2});
    auto& t = count->add<engine::Text>("", kCountFontSize);
    t.font = "fonts/DejaVuSans-Bold";
  }
  auto* t = count->get<engine::Text>();
  const engine::Object* number = button.child_count() > 0 ? button.child(0) : nullptr;
  const engine::Text* n = number ? number->get<engine::Text>() : nullptr;
  // Copied on each call that shows the count, so a number recoloured since then passes its new
  // colour on at the next call, not before.
  if (n) t->color = {n->color.r, n->color.g, n->color.b, n->color.a * kCountAlpha};
  t->text = std::to_string(left);
  count->set_active(true);
  raiseNumber(button, kNumberRise);
}

}  // namespace tessera::widgets
