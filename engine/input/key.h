// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The keys the app answers, whatever keyboard produced them. A backend maps its own key codes
// (and layouts) onto these; a script names them.
enum class Key {
  Left,
  Right,
  Up,
  Down,
  W,
  A,
  S,
  D,
  Plus,
  Minus,
  Zero,
  LeftBracket,
  RightBracket,
  H,
  B,
  P,
  O,
  Question,
  Tab,
  BackTab,  // Shift+Tab
  Return,
  Space,
  F6,  // moves the keys between a screen's world (a board) and its buttons
  PageUp,
  PageDown,
  Home,
  End,
};

inline constexpr int kKeyCount = static_cast<int>(Key::End) + 1;

// The key a script line names ("left", "plus", "question", "[" ...); nullopt for any other.
std::optional<Key> key_named(std::string_view name);
// The key's script name.
std::string_view key_name(Key key);

}  // namespace engine
