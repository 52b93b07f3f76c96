// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <libintl.h>

#include <string>

// The texts a person sees are English message ids looked up in the program's message
// catalogue (gettext, text domain set once at start-up):
//   _("Play")                 translated now
//   N_("Play")                marked for extraction only, translated where it is shown
//   C_("filter", "All")       one English word with two meanings, told apart by a context
//   tr(text)                  a text marked with N_, translated where it is shown
// The extraction (po/CMakeLists.txt) uses these names as its keywords.
#define _(msgid) ::gettext(msgid)
#define N_(msgid) msgid
#define C_(context, msgid) ::engine::pgettext_of(context "\004" msgid, msgid)

namespace engine {

// The translation of `msgid`; an empty text stays empty (gettext would return the catalogue's
// header for it).
inline const char* tr(const char* msgid) {
  return msgid && *msgid ? ::gettext(msgid) : "";
}
inline std::string tr(const std::string& msgid) {
  return tr(msgid.c_str());
}

// gettext of "context\004msgid": the untranslated msgid when the catalogue has no entry.
inline const char* pgettext_of(const char* keyed, const char* msgid) {
  const char* found = ::gettext(keyed);
  return found == keyed ? msgid : found;
}

// The singular or plural form of a count's text in the catalogue's language.
inline const char* trn(const char* singular, const char* plural, unsigned long count) {
  return ::ngettext(singular, plural, count);
}

// A whole-sentence format with printf placeholders, numbered ("%1$s", "%2$d") where a
// translation may reorder them.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
