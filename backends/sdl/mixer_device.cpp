/*
 * Plays sound clips through SDL_mixer on a fixed set of kChannels channels. Opening starts SDL
 * audio and then the mixer, and the destructor shuts them down in reverse. Loading decodes a clip
 * into a chunk; playing puts that chunk on the first idle channel. The caller gets a voice that
 * combines the channel with its generation, a count raised for each sound started there. Later
 * calls check that generation, so a voice whose channel has been reused no longer affects it.
 */
#include "backends/sdl/mixer_device.h"

#include <algorithm>
#include <cstdio>

#include "backends/sdl/sdl_handles.h"

namespace sdl {
namespace {

class MixerClip final : public engine::AudioClip {
 public:
  MixerClip(ChunkPtr chunk, std::string name) : chunk_(std::move(chunk)), name_(std::move(name)) {}
  const std::string& name() const override { return name_; }
  Mix_Chunk* chunk() const { return chunk_.get(); }

 private:
  ChunkPtr chunk_;
  std::string name_;
};

int to_mixer_volume(float v) {
  // Rounds to the nearest step after clamping: 0.7 gives 89.6 + 0.5, cut to 90 of 128.
  return int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "tessera: no audio: %s\n", SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::fprintf(stderr, "tessera: no audio: %s\n", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<MixerDevice>(new MixerDevice());
}

MixerDevice::~MixerDevice() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<engine::AudioClip> MixerDevice::load_clip(std::span<const uint8_t> bytes,
                                                          std::string_view name) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  ChunkPtr chunk(Mix_LoadWAV_RW(rw, 1));  // decodes the whole clip; frees rw
  if (!chunk) return nullptr;
  return std::make_shared<MixerClip>(std::move(chunk), std::string(name));
}

int MixerDevice::channel_of(Voice voice) const {
  if (voice < 0) return -1;
  const int channel = int(voice % kChannels);
  // Voice 2 * kChannels + 3 splits into channel 3 and generation 2, and matches until play raises
  // that channel's generation to 3.
  return generation_[channel] == voice / kChannels ? channel : -1;
}

MixerDevice::Voice MixerDevice::play(const engine::AudioClip& clip, bool loop, float volume) {
  const auto* mc = dynamic_cast<const MixerClip*>(&clip);
  if (!mc) return kNoVoice;
  // The volume is set before the sound starts, so a muted source is silent from its first sample.
  int channel = 0;
  while (channel < kChannels && Mix_Playing(channel)) ++channel;
  // With every channel busy the new sound is dropped; none already playing is cut off.
  if (channel == kChannels) return kNoVoice;
  Mix_Volume(channel, to_mixer_volume(volume));
  if (Mix_PlayChannel(channel, mc->chunk(), loop ? -1 : 0) != channel) return kNoVoice;
  return ++generation_[channel] * kChannels + channel;
}

void MixerDevice::set_volume(Voice voice, float volume) {
  if (const int c = channel_of(voice); c >= 0) Mix_Volume(c, to_mixer_volume(volume));
}

void MixerDevice::stop(Voice voice) {
  if (const int c = channel_of(voice); c >= 0) Mix_HaltChannel(c);
}

bool MixerDevice::is_playing(Voice voice) const {
  const int c = channel_of(voice);
  return c >= 0 && Mix_Playing(c) != 0;
}

}  // namespace sdl
