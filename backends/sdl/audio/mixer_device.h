// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <array>
#include <memory>
#include <thread>

#include "engine/audio/audio.h"

namespace sdl {

// The engine's sound output through SDL2_mixer: each voice is a mixer channel, or the mixer's
// one music stream for clips loaded as music (decoded as they play). Voice numbers carry a
// generation so that a number kept after its sound ended never controls the next sound on the
// same channel.
// Clips are decoded in the background from the moment they are loaded; one whose bytes turn out
// undecodable plays nothing.
class MixerDevice final : public engine::AudioDevice {
 public:
  static constexpr int kChannels = 32;

  // Opens the audio device; nullptr (and a message on stderr) when there is none.
  static std::unique_ptr<MixerDevice> open();
  // Waits for close_soon()'s closing, or closes the device.
  ~MixerDevice() override;

  // Silences everything and starts closing the device on a thread of its own: SDL joins its
  // audio thread, which takes a buffer or two, while the program ends its other work. From
  // here on the device plays nothing, and clips let go of are freed once it has closed.
  void close_soon();

  std::shared_ptr<engine::AudioClip> load_clip(std::span<const uint8_t> bytes,
                                               std::string_view name) override;
  std::shared_ptr<engine::AudioClip> load_music(std::vector<uint8_t> bytes,
                                                std::string_view name) override;
  Voice play(const engine::AudioClip& clip, bool loop, float volume) override;
  void set_volume(Voice voice, float volume) override;
  void stop(Voice voice) override;
  bool is_playing(Voice voice) const override;

 private:
  MixerDevice() = default;
  // Slot kChannels is the music stream.
  static constexpr int kSlots = kChannels + 1;
  static constexpr int kMusic = kChannels;

  // The slot a voice plays on, or -1 when the voice is not the slot's current one.
  int slot_of(Voice voice) const;

  std::array<int64_t, kSlots> generation_{};
  std::thread closing_;
  bool closed_ = false;  // close_soon() was called
};

}  // namespace sdl
