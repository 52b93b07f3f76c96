// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class Resources;

// A decoded sound. Sources share clips through shared_ptr; the device keeps the samples.
class AudioClip {
 public:
  virtual ~AudioClip() = default;
  // The resource path it was loaded from, e.g. "Music/0".
  virtual const std::string& name() const = 0;
};

// The sound output, implemented by a backend (a mixer). A voice is one playing clip.
class AudioDevice {
 public:
  using Voice = int64_t;
  static constexpr Voice kNoVoice = -1;

  virtual ~AudioDevice() = default;
  // Decodes a clip from its file bytes (Ogg Vorbis or WAV); nullptr when undecodable. A device
  // may decode in the background: nullptr then for bytes that are plainly no sound file, and a
  // clip that turns out undecodable plays nothing.
  virtual std::shared_ptr<AudioClip> load_clip(std::span<const uint8_t> bytes,
                                               std::string_view name) = 0;
  // A long clip (music) that the device may keep compressed and decode as it plays, so that
  // neither the load nor memory pays for the whole track. A device may play one such clip at a
  // time: starting another ends the one playing. By default it is decoded like any clip.
  virtual std::shared_ptr<AudioClip> load_music(std::vector<uint8_t> bytes, std::string_view name) {
    return load_clip(bytes, name);
  }
  // Starts the clip from its beginning; kNoVoice when no voice is free.
  virtual Voice play(const AudioClip& clip, bool loop, float volume) = 0;
  virtual void set_volume(Voice voice, float volume) = 0;
  virtual void stop(Voice voice) = 0;
  // False once a voice has ended or been stopped, and for kNoVoice.
  virtual bool is_playing(Voice voice) const = 0;
};

// Loads the clip resource at `path` (no extension); nullptr when it is absent or undecodable.
std::shared_ptr<AudioClip> load_clip(AudioDevice& device, const Resources& resources,
                                     std::string_view path);
// The same for a long clip, loaded with AudioDevice::load_music.
std::shared_ptr<AudioClip> load_music(AudioDevice& device, const Resources& resources,
                                      std::string_view path);

// Plays a clip on an object. Muting sets the volume to zero and never stops the sound, so a
// muted track keeps its place. Without a device (tests, no sound card) the source is silent
// but keeps its state; a played clip then counts as playing until stopped.
class AudioSource : public Component {
 public:
  explicit AudioSource(AudioDevice* device) : device_(device) {}
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Changing the clip stops the old one.
  void set_clip(std::shared_ptr<AudioClip> clip);

  bool mute() const { return mute_; }
  void set_mute(bool mute);
  bool loop() const { return loop_; }
  // Applies from the next play().
  void set_loop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  void set_volume(float volume);

  // Starts the clip from the beginning, stopping it first if it is playing. No clip: nothing.
  void play();
  void stop();
  bool is_playing() const;

 private:
  float effective_volume() const { return mute_ ? 0.0f : volume_; }

  AudioDevice* device_;
  std::shared_ptr<AudioClip> clip_;
  AudioDevice::Voice voice_ = AudioDevice::kNoVoice;
  bool silent_playing_ = false;  // play state when there is no device
  bool mute_ = false;
  bool loop_ = false;
  float volume_ = 1;
};

}  // namespace engine
