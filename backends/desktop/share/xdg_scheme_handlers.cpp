// SPDX-License-Identifier: Apache-2.0
#include "backends/desktop/share/xdg_scheme_handlers.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "backends/desktop/share/run_program.h"

namespace desktop {

// Turns a link scheme into an xdg-mime query and judges the answer by exit status and printed
// text; the scheme is checked before any program starts, and upper case such as "HTTP" is refused,
// not folded.
bool is_queryable_scheme(std::string_view scheme) {
  return !scheme.empty() && std::all_of(scheme.begin(), scheme.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '.' || c == '-';
  });
}

XdgSchemeHandlers::XdgSchemeHandlers(std::chrono::milliseconds timeout) : timeout_(timeout) {}

bool XdgSchemeHandlers::has_handler(std::string_view scheme) const {
  if (!is_queryable_scheme(scheme)) return false;
  const std::vector<std::string> argv = {"xdg-mime", "query", "default",
                                         "x-scheme-handler/" + std::string(scheme)};
  auto ran = run_program(argv, {timeout_, 4096});
  // Exit status 0 is not enough: "viewer.desktop\n" counts as a handler, empty output or a lone
  // "\n" does not.
  return ran && ran->status == 0 && std::any_of(ran->out.begin(), ran->out.end(), [](char c) {
           // Without the cast, a byte above 0x7F could reach isspace as a negative value, which is
           // undefined.
           return !std::isspace(static_cast<unsigned char>(c));
         });
}

}  // namespace desktop
