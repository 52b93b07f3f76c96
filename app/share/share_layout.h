// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "app/share/share_services.h"
#include "app/share/share_updated.h"
#include "engine/scene/object.h"

namespace tessera {

// The sharing of a screen: the sharing component (on "Sharing") and the share sheet (on
// "ShareSheet", its panel hidden), made under `canvas`. Make it after the screen's other
// panels, so that the sheet is drawn above them.
ShareUpdated& addSharing(engine::Object& canvas, const ShareServices& services);

}  // namespace tessera
