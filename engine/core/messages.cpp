// SPDX-License-Identifier: Apache-2.0
#include "engine/core/messages.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <string_view>

// glibc's count of catalogue changes: raising it drops the translations gettext has cached,
// the documented way to make a new LANGUAGE take effect.
extern "C" int _nl_msg_cat_cntr;

namespace engine::messages {
namespace {

struct State {
  std::string domain;
  std::filesystem::path dir;
  std::string environment;  // the language list the environment asked for
  std::string chosen;       // the one given to use(), empty for the environment's
  unsigned generation = 0;
};

State& state() {
  static State s;
  return s;
}

std::string_view env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string_view(v) : std::string_view();
}

bool is_c(std::string_view v) {
  return v == "C" || v == "POSIX";
}

// LANGUAGE is read by gettext at every lookup; an empty list falls back to the locale.
void apply(const std::string& list) {
  if (list.empty() || is_c(list))
    ::unsetenv("LANGUAGE");
  else
    ::setenv("LANGUAGE", list.c_str(), 1);
  ++_nl_msg_cat_cntr;
  ++state().generation;
}

}  // namespace

std::string wanted(std::string_view language, std::string_view lc_all, std::string_view lc_messages,
                   std::string_view lang) {
  std::string_view chosen = !lc_all.empty() ? lc_all : !lc_messages.empty() ? lc_messages : lang;
  if (is_c(chosen)) return "C";
  if (!language.empty()) return std::string(language);
  // "de_DE.UTF-8" as a language list: gettext strips the codeset and the territory itself.
  return std::string(chosen);
}

void start(const char* domain, const std::filesystem::path& locale_dir) {
  State& s = state();
  s.domain = domain;
  s.dir = locale_dir;
  const char* messages = std::setlocale(LC_MESSAGES, "");
  s.environment = wanted(env("LANGUAGE"), env("LC_ALL"), env("LC_MESSAGES"), env("LANG"));
  // gettext ignores LANGUAGE under the "C" locale, which is what a machine without the asked
  // locale generated gives: the built-in C.UTF-8 is not "C" to it and takes UTF-8 texts.
  if (!is_c(s.environment) && (!messages || is_c(messages))) {
    std::setlocale(LC_MESSAGES, "C.UTF-8");
  }
  ::bindtextdomain(domain, locale_dir.c_str());
  // UTF-8 whatever LC_CTYPE says: that stays "C", as Xlib converts the window's title by it
  // and refuses locales it does not know (C.UTF-8 among them).
  ::bind_textdomain_codeset(domain, "UTF-8");
  // The C library's own messages (strerror, in our lines on stderr and in some toasts) follow
  // the same language; under the "C" character type they would come out as question marks.
  ::bind_textdomain_codeset("libc", "UTF-8");
  ::textdomain(domain);
  apply(s.environment);
}

void use(std::string_view language) {
  State& s = state();
  s.chosen = std::string(language);
  if (!s.chosen.empty() && std::setlocale(LC_MESSAGES, nullptr) &&
      is_c(std::setlocale(LC_MESSAGES, nullptr)))
    std::setlocale(LC_MESSAGES, "C.UTF-8");
  apply(s.chosen.empty() ? s.environment : s.chosen);
}

std::string chosen() {
  return state().chosen;
}

bool has_catalogue(std::string_view language) {
  const State& s = state();
  if (s.domain.empty() || language.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(
      s.dir / std::string(language) / "LC_MESSAGES" / (s.domain + ".mo"), ec);
}

unsigned generation() {
  return state().generation;
}

}  // namespace engine::messages
