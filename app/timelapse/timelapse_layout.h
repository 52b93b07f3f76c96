// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "app/timelapse/timelapse_control.h"
#include "engine/scene/object.h"

namespace tessera {

// Font Awesome 4.7's film strip: the Time-lapse buttons' icon.
inline constexpr unsigned kTimelapseGlyph = 0xF008;

// The time-lapse's part of a screen: the control on a new child "Timelapse" of `ui`, its
// progress bar ("Timelapse/Progress", hidden, under the top bar) and its player panel
// ("TimelapsePanel" under `panelParent`, hidden): the video, Share and Close. The buttons
// that start a render call the returned control.
TimelapseControl& addTimelapse(engine::Object& ui, engine::Object& panelParent,
                               const TimelapseServices& services);

// The player panel under `panelParent` while it shows (also while it shrinks), else null.
engine::Object* shownTimelapsePanel(engine::Object* panelParent);

}  // namespace tessera
