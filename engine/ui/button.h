#pragma once

#include "engine/ui/control.h"
#include "engine/ui/listeners.h"

namespace engine {

// Calls its listeners when a press that began on it is released over it, as a phone button.
class Button : public Control {
 public:
  Listeners<> on_click;

 protected:
  void click() override { on_click.invoke(); }
};

}  // namespace engine
