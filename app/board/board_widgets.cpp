#include "app/board/board_widgets.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tessera::widgets {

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

int fontSize(const engine::Object& object) {
  const auto* t = object.get<engine::Text>();
  return t ? static_cast<int>(t->font_size) : 0;
}

void setTextColor(engine::Object& object, engine::Color color) {
  if (auto* t = object.get<engine::Text>()) t->color = color;
}

void setTextEnabled(engine::Object& object, bool enabled) {
  if (auto* t = object.get_in_children<engine::Text>()) t->set_enabled(enabled);
}

void onPress(engine::Object& object, std::function<void()> handler) {
  if (auto* b = object.get<engine::Button>()) b->on_click.add(std::move(handler));
}

}  // namespace tessera::widgets
