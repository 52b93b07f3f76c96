// SPDX-License-Identifier: Apache-2.0
#include "engine/services/share_service.h"

namespace engine {

// Maps each action to a fixed text through a switch; a value outside the enumerators falls through
// to "unknown".
std::string_view share_action_name(ShareAction action) {
  switch (action) {
    case ShareAction::Email:
      return "email";
    case ShareAction::CopyImage:
      return "copy-image";
    case ShareAction::ShowInFolder:
      return "show-in-folder";
  }
  return "unknown";
}

}  // namespace engine
