// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <string>

#include "engine/gfx/color.h"
#include "engine/scene/object.h"

namespace tessera::widgets {

// The few widget operations the board makes, on the object that carries the widget. Objects
// without the widget are left alone and read as defaults.
void setImageColor(engine::Object& object, engine::Color color);
engine::Color imageColor(const engine::Object& object);
void setFill(engine::Object& object, float fill);
float fill(const engine::Object& object);
void setText(engine::Object& object, const std::string& text);
std::string text(const engine::Object& object);
void setFontSize(engine::Object& object, int size);
int fontSize(const engine::Object& object);
void setTextColor(engine::Object& object, engine::Color color);
void setTextEnabled(engine::Object& object, bool enabled);
void onPress(engine::Object& object, std::function<void()> handler);
void onLongPress(engine::Object& object, std::function<void()> handler);

// The small count of cells left under a palette button's number (its child 0), in the
// number's colour: made the first time it shows; 0 hides it and puts the number back in the
// middle. The count's object is the button's child "CellsLeft".
void setCellsLeft(engine::Object& button, int left);

}  // namespace tessera::widgets
