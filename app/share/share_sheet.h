// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/translate.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/services/share_service.h"
#include "engine/services/storage.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tessera {

// The share sheet of a desktop, drawn in the app's style: it slides up from the bottom with
// the picture, its subject and its text, and offers the platform's share actions. An action
// the platform cannot carry out here is shown disabled with the reason. Choosing an action
// closes the sheet; a failure is told in a toast, and so is a copied picture.
//
// The component's own object stays active (it collects the outcomes of actions that run on
// after the sheet has closed); `panel` is what shows and hides.
class ShareSheet : public engine::Component {
 public:
  static constexpr float kOpenSeconds = 0.3f;
  static constexpr float kCloseSeconds = 0.2f;
  static constexpr float kMessageSeconds = 3.0f;
  static constexpr double kPollSeconds = 0.1;  // how often the actions' programs are asked
  static constexpr const char* kCopiedMessage = N_("Picture copied ");

  // One action's control on the sheet.
  struct Action {
    engine::ShareAction action = engine::ShareAction::Email;
    std::string label;  // "Email", for messages
    engine::Button* button = nullptr;
    engine::Image* face = nullptr;
    engine::Text* glyph = nullptr;
    engine::Text* caption = nullptr;
    engine::Text* reason = nullptr;  // why the action is off; empty while it is on
  };

  // Set in the layout.
  engine::ShareService* service = nullptr;
  engine::Storage* storage = nullptr;  // reads the picture shown on the sheet
  engine::Object* panel = nullptr;     // the dimmed backdrop with the card; hidden when closed
  engine::Object* card = nullptr;      // slides up and down
  engine::Image* picture = nullptr;
  engine::Text* subject = nullptr;
  engine::Text* message = nullptr;
  std::vector<Action> actions;
  engine::Object* saveOriginal = nullptr;  // "Save original size": shown for a board's picture
  float cardRestY = 0;  // the card's anchored y when open; it hides a card's height below
  // The most characters of the message that fit on a line of its box (0: as it comes); the
  // message is laid out in such lines, so that an address breaks after a '/'.
  std::size_t messageLineChars = 0;

  // Shows the sheet for `request` (the platform records it) and slides it up. With
  // `saveOriginal`, the sheet offers "Save original size", which closes it and calls that.
  void open(engine::ShareRequest request, std::function<void()> saveOriginal = {});
  // Slides the sheet down and hides it; controls on it no longer act meanwhile.
  void close();
  // Carries out one of the actions on the current request, and closes the sheet.
  void choose(engine::ShareAction action);
  // "Save original size" pressed.
  void chooseSaveOriginal();

  // Open, or opening: not closed nor closing.
  bool isOpen() const { return open_; }
  const engine::ShareRequest& request() const { return request_; }

 protected:
  void update() override;

 private:
  void showPicture();
  void refreshActions();
  void slideTo(float y, float seconds, bool hideAtEnd);
  // The outcome of an action chosen earlier: a failure, or a copied picture, in a toast.
  void told(engine::ShareAction action, const std::string& label, engine::Result<void> outcome);

  engine::ShareRequest request_;
  std::function<void()> saveOriginal_;
  bool open_ = false;
  engine::TweenId slide_ = 0;
};

// Closes the share sheet of the current sharing component when it is open. Returns whether it
// did, so that the back key closes the sheet and nothing else.
bool closeShareSheet();
// Whether the current sharing component's sheet is open.
bool shareSheetOpen();

}  // namespace tessera
