// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tessera {

// The window's title for a screen: "Tessera - Home", "Tessera - Categories", the picture
// list's "Tessera - Animals" (or "Tessera - My pictures"), and on the board the picture as
// "Tessera - Animals 12": its category and its place in that list, counted from 1 as a person
// counts the pictures (the list shows no numbers). Any other screen is plain "Tessera".
std::string windowTitle(std::string_view screen);

// Keeps the window's title naming what is shown. Called once a frame; the title is worked out
// again only when the screen or the selection changed, and set only when it reads differently.
class WindowTitle {
 public:
  explicit WindowTitle(std::function<void(std::string_view)> set) : set_(std::move(set)) {}

  void update(std::string_view screen);

 private:
  struct Shown {
    std::string screen;
    int category = -1, picture = -1;
    bool camera = false;
    unsigned language = 0;  // the messages' generation: a new language names the screen anew
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  std::function<void(std::string_view)> set_;
  Shown shown_;
  std::string title_;
  bool first_ = true;
};

}  // namespace tessera
