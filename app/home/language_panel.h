// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/scene/object.h"

namespace tessera {

class Home;

// The settings' language row at `y` on the settings card: its caption and a button that names
// the language in use and opens the language panel.
void languageRow(engine::Object& card, Home& home, float y);

// The panel "LanguagePanel", hidden: "System language" and every installed language by its own
// name, two to a row, the one in use in the accent colour. A choice is kept and applied at once.
engine::Object& languagePanel(engine::Object& canvas, Home& home);

}  // namespace tessera
