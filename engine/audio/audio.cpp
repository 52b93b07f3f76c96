// SPDX-License-Identifier: Apache-2.0
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/services/resources.h"

namespace engine {

// Loads sound resources through the device and runs each source's playback on one voice at most.
// With a device the play state lies in voice_, without one in silent_playing_; stop() resets both.
// play(), a change of clip and the destructor go through stop() first, so a source lets go of its
// old voice before it takes another.
std::shared_ptr<AudioClip> load_clip(AudioDevice& device, const Resources& resources,
                                     std::string_view path) {
  const std::vector<uint8_t> bytes = resources.load(path);
  if (bytes.empty()) return nullptr;
  return device.load_clip(bytes, path);
}

std::shared_ptr<AudioClip> load_music(AudioDevice& device, const Resources& resources,
                                      std::string_view path) {
  // Not const, so that the move below hands the buffer over; from a const vector it would copy the
  // whole track.
  std::vector<uint8_t> bytes = resources.load(path);
  if (bytes.empty()) return nullptr;
  return device.load_music(std::move(bytes), path);
}

AudioSource::~AudioSource() {
  stop();
}

void AudioSource::set_clip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  // Must come before the assignment, which may free the old clip while its voice still plays.
  stop();
  clip_ = std::move(clip);
}

void AudioSource::set_mute(bool mute) {
  mute_ = mute;
  if (device_ && voice_ != AudioDevice::kNoVoice) device_->set_volume(voice_, effective_volume());
}

void AudioSource::set_volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (device_ && voice_ != AudioDevice::kNoVoice) device_->set_volume(voice_, effective_volume());
}

void AudioSource::play() {
  stop();
  if (!clip_) return;
  if (!device_) {
    silent_playing_ = true;
    return;
  }
  voice_ = device_->play(*clip_, loop_, effective_volume());
}

void AudioSource::stop() {
  silent_playing_ = false;
  if (device_ && voice_ != AudioDevice::kNoVoice) device_->stop(voice_);
  voice_ = AudioDevice::kNoVoice;
}

bool AudioSource::is_playing() const {
  if (!device_) return silent_playing_;
  // A clip that ends by itself leaves voice_ set, so the device is asked too.
  return voice_ != AudioDevice::kNoVoice && device_->is_playing(voice_);
}

}  // namespace engine
