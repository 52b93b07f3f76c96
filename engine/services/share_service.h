// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace engine {

// What is handed to the share sheet: a picture (or video) file, a subject and a text.
struct ShareRequest {
  std::filesystem::path file;
  std::string subject;
  std::string text;
  // A picture the sheet shows for a file that is no picture (a video); empty: the file.
  std::filesystem::path preview;
};

// The ways a desktop passes a shared picture on.
enum class ShareAction { Email, CopyImage, ShowInFolder };
inline constexpr std::array<ShareAction, 3> kShareActions = {
    ShareAction::Email, ShareAction::CopyImage, ShareAction::ShowInFolder};

// Whether an action can be offered here, and if not, why (the missing program, in words fit
// for the sheet).
struct ShareAvailability {
  bool available = false;
  std::string reason;
};

// The platform's side of sharing. A phone has a sheet of its own; a desktop has not, so the
// app draws the sheet and the platform carries out the action chosen on it. Actions run
// programs that may take a while (a mail composer stays open), so they never block: the
// outcome arrives through `done` from a later poll().
class ShareService {
 public:
  virtual ~ShareService() = default;

  // The sheet opens for `request`: recorded, so that what was shared can be looked up.
  virtual void offer(const ShareRequest& request) = 0;
  virtual ShareAvailability availability(ShareAction action) const = 0;
  // Starts the action. `done` runs once with the outcome, from poll() (or at once when
  // there is nothing to wait for, as when the action cannot start); an error says what went
  // wrong.
  virtual void perform(ShareAction action, const ShareRequest& request,
                       std::function<void(Result<void>)> done) = 0;
  // Collects the outcomes of actions that have finished; called once a frame while a sheet is
  // on screen.
  virtual void poll() = 0;
  // Whether an action has started whose outcome poll() has not collected yet.
  virtual bool waiting() const { return false; }
};

// "email", "copy-image", "show-in-folder": the action's name in logs and records.
std::string_view share_action_name(ShareAction action);

}  // namespace engine
