// SPDX-License-Identifier: Apache-2.0
// The link settings file: `key = value` lines, '#' comment lines, blank lines ignored.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/links/most_used_method.h"

namespace tessera {
namespace {

// Used both to load the resource and as the start of each problem message, so a message names the
// file that was read.
constexpr std::string_view kFile = "links.conf";

// The result is a view into the caller's text, which must outlive it. '\r' counts as space so that
// files with CRLF line ends read the same.
std::string_view trim(std::string_view s) {
  const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

bool is_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Dot-separated parts of letters, digits and '_', each starting with a letter, at least two.
bool is_package_identifier(std::string_view v) {
  int parts = 0;
  while (true) {
    // Without a dot, substr(0, npos) takes all that is left, so the last part gets the same
    // checks: "com." fails on its empty second part, and "com" alone passes them but counts one
    // part.
    const auto dot = v.find('.');
    const std::string_view part = v.substr(0, dot);
    if (part.empty() || !is_letter(part[0])) return false;
    if (!std::all_of(part.begin(), part.end(),
                     [](char c) { return is_letter(c) || is_digit(c) || c == '_'; }))
      return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    v.remove_prefix(dot + 1);
  }
  return parts >= 2;
}

// An http(s) address with something after the scheme and no spaces or control characters.
bool is_web_address(std::string_view v) {
  const bool scheme = v.starts_with("https://") || v.starts_with("http://");
  const std::size_t rest = v.starts_with("https://") ? 8 : 7;
  return scheme && v.size() > rest && std::none_of(v.begin(), v.end(), [](char c) {
           // Where char is signed, a byte above 0x7f is negative and would compare as a control
           // character without the cast.
           return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f;
         });
}

bool is_number(std::string_view v) {
  // all_of is true for an empty range, hence the separate test.
  return !v.empty() && std::all_of(v.begin(), v.end(), is_digit);
}

struct Key {
  std::string_view name;
  // A pointer to member lets one loop fill whichever field the key names.
  std::string LinkSettings::*field;
  bool (*valid)(std::string_view);
  bool site;  // a site address, to which paths are appended: no trailing '/'
};

// `seen` in readLinkSettings shares this order and size. The size must match the rows written: a
// spare entry would have an empty name and a null `valid`.
constexpr std::array<Key, 6> kKeys = {{
    {"package_identifier", &LinkSettings::packageIdentifier, is_package_identifier, false},
    {"play_site", &LinkSettings::playSite, is_web_address, true},
    {"amazon_site", &LinkSettings::amazonSite, is_web_address, true},
    {"facebook_page", &LinkSettings::facebookPage, is_web_address, false},
    {"facebook_page_id", &LinkSettings::facebookPageId, is_number, false},
    {"project_page", &LinkSettings::projectPage, is_web_address, true},
}};

}  // namespace

LinkSettings readLinkSettings(const engine::Resources& resources, std::string* error) {
  LinkSettings settings;
  std::vector<std::string> problems;
  const std::vector<uint8_t> bytes = resources.load(kFile);
  const std::string text(bytes.begin(), bytes.end());
  if (text.empty()) problems.push_back(std::string(kFile) + " is missing or empty");

  std::array<bool, kKeys.size()> seen{};
  std::size_t start = 0;
  // Blank and comment lines are counted too, so the number matches an editor's. After the last
  // line `start` lies past the end, which stops the loop.
  for (int line = 1; start < text.size(); ++line) {
    const auto end = std::min(text.find('\n', start), text.size());
    const std::string_view content = trim(std::string_view(text).substr(start, end - start));
    start = end + 1;
    if (content.empty() || content.front() == '#') continue;
    const std::string where = std::string(kFile) + ":" + std::to_string(line) + ": ";
    // Only the first '=' splits, so a value may contain more of them, as in a web query.
    const auto eq = content.find('=');
    if (eq == std::string_view::npos) {
      problems.push_back(where + "not a `key = value` line");
      continue;
    }
    const std::string_view key = trim(content.substr(0, eq));
    std::string_view value = trim(content.substr(eq + 1));
    const auto k = std::find_if(kKeys.begin(), kKeys.end(),
                                [&](const Key& candidate) { return candidate.name == key; });
    if (k == kKeys.end()) {
      problems.push_back(where + "unknown key \"" + std::string(key) + "\"");
      continue;
    }
    if (k->site)
      while (value.ends_with('/')) value.remove_suffix(1);
    if (!k->valid(value)) {
      problems.push_back(where + "bad value for " + std::string(key));
      continue;
    }
    // A repeated key overwrites the earlier value, while a refused repeat leaves that value in
    // place.
    settings.*(k->field) = std::string(value);
    seen[static_cast<std::size_t>(k - kKeys.begin())] = true;
  }
  // An empty file already has its one message, so its keys are not listed as well.
  if (!text.empty())
    for (std::size_t i = 0; i < kKeys.size(); ++i)
      if (!seen[i]) problems.push_back(std::string(kFile) + ": no " + std::string(kKeys[i].name));

  if (error) {
    error->clear();
    for (const auto& p : problems) *error += (error->empty() ? "" : "; ") + p;
  }
  return settings;
}

}  // namespace tessera
