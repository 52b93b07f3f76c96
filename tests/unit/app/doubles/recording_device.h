// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"

namespace tessera::testing {

// Records what sources ask of the sound output.
class RecordingDevice : public engine::AudioDevice {
 public:
  struct Clip : engine::AudioClip {
    std::string path;
    const std::string& name() const override { return path; }
  };
  struct VoiceState {
    std::string clip;
    bool loop = false;
    float volume = 0;
    bool playing = true;
  };

  std::shared_ptr<engine::AudioClip> load_clip(std::span<const uint8_t> bytes,
                                               std::string_view name) override {
    if (bytes.empty()) return nullptr;
    auto clip = std::make_shared<Clip>();
    clip->path = std::string(name);
    return clip;
  }
  // Music is recorded by name and otherwise behaves as a clip.
  std::shared_ptr<engine::AudioClip> load_music(std::vector<uint8_t> bytes,
                                                std::string_view name) override {
    auto clip = load_clip(bytes, name);
    if (clip) streamed.emplace_back(name);
    return clip;
  }
  Voice play(const engine::AudioClip& clip, bool loop, float volume) override {
    voices.push_back({clip.name(), loop, volume, true});
    return static_cast<Voice>(voices.size() - 1);
  }
  void set_volume(Voice v, float volume) override { voices.at(v).volume = volume; }
  void stop(Voice v) override { voices.at(v).playing = false; }
  bool is_playing(Voice v) const override { return v >= 0 && voices.at(v).playing; }

  // How many times a clip was started.
  int count(std::string_view clip) const {
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [&](const auto& v) { return v.clip == clip; }));
  }

  std::vector<VoiceState> voices;     // one per play, in order
  std::vector<std::string> streamed;  // the clips loaded as music, in order
};

}  // namespace tessera::testing
