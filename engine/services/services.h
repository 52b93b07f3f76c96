#pragma once

#include "engine/services/video_player.h"

namespace engine {

class AudioDevice;
class Preferences;
class Resources;
class Storage;

// The platform's services as the app sees them. The backend fills this in before the first
// screen starts; tests fill in doubles. A null entry means the platform has no such service.
struct Services {
  Preferences* preferences = nullptr;
  Storage* storage = nullptr;
  Resources* resources = nullptr;
  AudioDevice* audio = nullptr;
  VideoPlayerFactory video_player;
};

}  // namespace engine
