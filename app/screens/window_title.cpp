// SPDX-License-Identifier: Apache-2.0
#include "app/screens/window_title.h"

#include "app/catalogue/global_values.h"
#include "engine/core/messages.h"
#include "engine/core/translate.h"

namespace tessera {
namespace {

// Composes the window's title from the screen's name and the global selection, and hands it on
// only when it differs. WindowTitle::update() compares a snapshot of the inputs first, which
// spares unchanged frames the translating, and then the finished text. Anything new that
// windowTitle() reads must also go into Shown, or the title goes stale.
constexpr std::string_view kProgram = "Tessera";

// The picture list's own title: the category, or the user's camera pictures.
std::string listName() {
  if (GlobalValues::isCameraSelected) return _("My pictures");
  // A negative category turns into a huge unsigned number, so the one bounds check below covers
  // both ends.
  const auto c = static_cast<std::size_t>(GlobalValues::currentCategory);
  return engine::tr(c < GlobalValues::categories.size() ? GlobalValues::categories[c] : "Pictures");
}

}  // namespace

std::string windowTitle(std::string_view screen) {
  std::string shown;
  if (screen == "Home") {
    shown = _("Home");
  } else if (screen == "Category") {
    shown = _("Categories");
  } else if (screen == "Gallery") {
    shown = listName();
  } else if (screen == "Main") {
    shown = listName();
    // Models count from 0, so 11 shows as 12; a negative one leaves just the list's name.
    if (GlobalValues::currentModel >= 0) {
      shown += ' ';
      shown += std::to_string(GlobalValues::currentModel + 1);
    }
  } else {
    return std::string(kProgram);
  }
  std::string title(kProgram);
  title += " - ";
  title += shown;
  return title;
}

void WindowTitle::update(std::string_view screen) {
  Shown now{std::string(screen), GlobalValues::currentCategory, GlobalValues::currentModel,
            GlobalValues::isCameraSelected, engine::messages::generation()};
  // first_ lets the first call through even if its snapshot equals the default one.
  if (!first_ && now == shown_) return;
  first_ = false;
  shown_ = std::move(now);
  std::string title = windowTitle(screen);
  if (title == title_) return;
  title_ = std::move(title);
  if (set_) set_(title_);
}

}  // namespace tessera
