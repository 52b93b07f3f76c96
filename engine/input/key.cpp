// SPDX-License-Identifier: Apache-2.0
#include "engine/input/key.h"

namespace engine {
namespace {

// Translates between keys and their script names through one table, scanned from the top in both
// directions. Several names may share a key, so row order decides which one key_name() gives back,
// and a new alias belongs below the key's own name.
struct Named {
  std::string_view name;
  Key key;
};

// The first name of each key is its own; the others are the characters people type.
constexpr Named kNames[] = {
    {"left", Key::Left},
    {"right", Key::Right},
    {"up", Key::Up},
    {"down", Key::Down},
    {"w", Key::W},
    {"a", Key::A},
    {"s", Key::S},
    {"d", Key::D},
    {"plus", Key::Plus},
    {"minus", Key::Minus},
    {"zero", Key::Zero},
    {"leftbracket", Key::LeftBracket},
    {"rightbracket", Key::RightBracket},
    {"h", Key::H},
    {"b", Key::B},
    {"p", Key::P},
    {"o", Key::O},
    {"question", Key::Question},
    {"tab", Key::Tab},
    {"backtab", Key::BackTab},
    {"return", Key::Return},
    {"space", Key::Space},
    {"f6", Key::F6},
    {"pageup", Key::PageUp},
    {"pagedown", Key::PageDown},
    {"home", Key::Home},
    {"end", Key::End},
    {"+", Key::Plus},
    {"-", Key::Minus},
    {"0", Key::Zero},
    {"[", Key::LeftBracket},
    {"]", Key::RightBracket},
    {"?", Key::Question},
    {"shift+tab", Key::BackTab},
};

}  // namespace

// The match is exact and case-sensitive: "?" and "question" both give Key::Question, "Question"
// gives nullopt.
std::optional<Key> key_named(std::string_view name) {
  for (const Named& n : kNames)
    if (n.name == name) return n.key;
  return std::nullopt;
}

// "+" read as Key::Plus comes back as "plus". A key without a row gives an empty view.
std::string_view key_name(Key key) {
  for (const Named& n : kNames)
    if (n.key == key) return n.name;
  return {};
}

}  // namespace engine
