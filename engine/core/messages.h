// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The language of the program's messages (gettext). Only LC_MESSAGES follows the environment:
// numbers read and written stay in the "C" form, and the messages come in UTF-8.
namespace engine::messages {

// Binds `domain` to the catalogues under `locale_dir` (LANG/LC_MESSAGES/DOMAIN.mo) and takes
// the language from the environment: LANGUAGE, else LC_ALL, LC_MESSAGES, LANG. A language
// asked for works without a generated locale for it; a locale of "C" or "POSIX" chosen
// outright keeps the untranslated texts, as glibc does.
void start(const char* domain, const std::filesystem::path& locale_dir);

// From now on the messages are in `language` ("de", "pt_BR"); empty: the environment's again.
void use(std::string_view language);

// The language given to use(); empty while the environment's is used.
std::string chosen();

// Whether a catalogue of the domain is there for `language`.
bool has_catalogue(std::string_view language);

// Counts the changes of language since the start, so that a text made earlier can tell that
// it is out of date.
unsigned generation();

// The language list glibc reads for a choice: `LANGUAGE`'s value when set, else the first of
// `lc_all`, `lc_messages`, `lang` that is set; "C" when that one is C or POSIX. Exposed to test.
std::string wanted(std::string_view language, std::string_view lc_all, std::string_view lc_messages,
                   std::string_view lang);

}  // namespace engine::messages
