// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/services/preferences.h"

namespace tessera {

// A language the program may speak, named in itself. `id` is what the preferences keep
// (0 is the system's language), so ids are never reused.
struct Language {
  int32_t id;
  const char* code;  // the catalogue's name: "de", "pt_BR"
  const char* name;  // "Deutsch"
};

// Every language the program has a translation for, in the order the settings list them.
std::vector<Language> knownLanguages();

// The languages whose catalogue is installed: the ones the settings offer.
std::vector<Language> shippedLanguages();

// The kept choice (0: the system's language, also for an id no longer known or not installed).
int32_t savedLanguage(const engine::Preferences& preferences);

// Puts the kept choice to use; at start, before any text is made.
void applySavedLanguage(const engine::Preferences& preferences);

// Keeps `id` and puts it to use at once; texts made before it stay as they were.
void chooseLanguage(engine::Preferences& preferences, int32_t id);

}  // namespace tessera
