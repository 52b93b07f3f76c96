// SPDX-License-Identifier: Apache-2.0
#include "app/screens/languages.h"

#include <algorithm>

#include "app/catalogue/settings.h"
#include "app/catalogue/storage_layout.h"
#include "engine/core/messages.h"

namespace tessera {
namespace {

// Maps language ids to message catalogues and puts the chosen one to use. Lookups by id go through
// installed(), which gives a row only if its catalogue is present, so reading, applying and
// choosing a language all fall back to id 0 in the same cases. Rows hold pointers to string
// literals, so the copies handed out in vectors stay valid.
constexpr Language kLanguages[] = {
    {1, "de", "Deutsch"},
    {2, "fr", "Français"},
    {3, "es", "Español"},
    {4, "it", "Italiano"},
    {5, "pt_BR", "Português (Brasil)"},
    {6, "nl", "Nederlands"},
    {7, "pl", "Polski"},
    {8, "ru", "Русский"},
    {9, "uk", "Українська"},
    {10, "tr", "Türkçe"},
    {11, "ja", "日本語"},
};

const Language* installed(int32_t id) {
  const auto* found = std::find_if(std::begin(kLanguages), std::end(kLanguages),
                                   [id](const Language& l) { return l.id == id; });
  if (found == std::end(kLanguages) || !engine::messages::has_catalogue(found->code))
    return nullptr;
  return found;
}

}  // namespace

std::vector<Language> knownLanguages() {
  return {std::begin(kLanguages), std::end(kLanguages)};
}

std::vector<Language> shippedLanguages() {
  std::vector<Language> shipped;
  for (const Language& l : kLanguages)
    if (engine::messages::has_catalogue(l.code)) shipped.push_back(l);
  return shipped;
}

int32_t savedLanguage(const engine::Preferences& preferences) {
  const int32_t id = preferences.get_int(prefs::kLanguage, 0);
  // The stored id is not overwritten here, so a choice whose catalogue is absent counts again once
  // that catalogue is installed.
  return installed(id) ? id : 0;
}

void applySavedLanguage(const engine::Preferences& preferences) {
  // No row has id 0, so the fallback from savedLanguage() finds nothing and l is null.
  const Language* l = installed(savedLanguage(preferences));
  engine::messages::use(l ? l->code : "");
}

void chooseLanguage(engine::Preferences& preferences, int32_t id) {
  const Language* l = installed(id);
  // An id that cannot be used is kept as 0, so the stored choice matches what is put to use below.
  keepSetting(preferences, prefs::kLanguage, l ? id : 0);
  engine::messages::use(l ? l->code : "");
}

}  // namespace tessera
