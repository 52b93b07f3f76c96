// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/audio/audio.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "engine/services/preferences.h"
#include "engine/services/resources.h"

namespace tessera {

// What the music object needs from the platform. A null device makes every clip absent.
struct MusicServices {
  engine::Preferences* preferences = nullptr;
  const engine::Resources* resources = nullptr;
  engine::AudioDevice* audio = nullptr;
};

// Effect clips, built-in sound resources.
namespace sounds {
inline constexpr const char* kClick = "Sounds/click";
inline constexpr const char* kColorButton = "Sounds/color_button";
inline constexpr const char* kColorCompleted = "Sounds/color_completed";
inline constexpr const char* kPictureCompleted = "Sounds/picture_completed";
}  // namespace sounds

// The music object "Music": a MusicManager with its four sources on child objects
// ("Background", "Click", "ColorButton", "Completion"), all muted until the saved settings are
// applied; the click and colour button clips on their sources; the colour-complete clip on
// the completion source. The background track loops. Whoever creates it (the home screen)
// adds the picture loader to the same object.
engine::Object& makeMusicObject(engine::Object& parent, const MusicServices& services);
engine::Template musicObjectTemplate(MusicServices services);

}  // namespace tessera
