// SPDX-License-Identifier: Apache-2.0
#include "app/audio/music_object.h"

#include "app/audio/music_manager.h"

namespace tessera {
namespace {

// Builds the sound object as a small tree: each source sits muted on its own child, and one
// MusicManager holds pointers to the sources, effect clips and services. Effect clips are loaded
// here, but the background source gets none, because the manager picks its track on start. The
// template runs the same build later, under whichever parent it is given.
engine::AudioSource& addSource(engine::Object& music, const char* name,
                               engine::AudioDevice* audio) {
  auto& source = music.create_child(name).add<engine::AudioSource>(audio);
  // Agrees with isMusicOn and isSoundOn, which start false, so the first musicSetting or
  // soundSetting call unmutes.
  source.set_mute(true);
  return source;
}

}  // namespace

engine::Object& makeMusicObject(engine::Object& parent, const MusicServices& services) {
  engine::Object& music = parent.create_child("Music");
  auto& manager = music.add<MusicManager>();
  manager.preferences = services.preferences;
  manager.resources = services.resources;
  manager.audio = services.audio;

  const auto clip = [&](const char* path) -> std::shared_ptr<engine::AudioClip> {
    if (!services.audio || !services.resources) return nullptr;
    return engine::load_clip(*services.audio, *services.resources, path);
  };
  manager.backgroundSource = &addSource(music, "Background", services.audio);
  manager.backgroundSource->set_loop(true);
  manager.clickSource = &addSource(music, "Click", services.audio);
  manager.clickSource->set_clip(clip(sounds::kClick));
  manager.colorButtonSource = &addSource(music, "ColorButton", services.audio);
  manager.colorButtonSource->set_clip(clip(sounds::kColorButton));
  manager.completionSource = &addSource(music, "Completion", services.audio);
  // Both clips share one source, so the manager keeps them to swap in completionSound and
  // successSound.
  manager.completion = clip(sounds::kColorCompleted);
  manager.success = clip(sounds::kPictureCompleted);
  manager.completionSource->set_clip(manager.completion);
  return music;
}

engine::Template musicObjectTemplate(MusicServices services) {
  // Copies the struct, not what it points to: the services must still exist when the template
  // runs.
  return engine::Template([services](engine::Object& parent) -> engine::Object& {
    return makeMusicObject(parent, services);
  });
}

}  // namespace tessera
