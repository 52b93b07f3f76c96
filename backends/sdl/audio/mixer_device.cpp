// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/audio/mixer_device.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <future>
#include <mutex>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "backends/sdl/background_task.h"
#include "backends/sdl/sdl_handles.h"

namespace sdl {
namespace {

// Clips are decoded one at a time: SDL_mixer's decoders are not known to be safe to start side
// by side. Closing the device takes it too, so that no decode meets a closing mixer.
std::mutex g_decoding;

// While the device closes on its own thread (MixerDevice::close_soon), SDL_mixer is not to be
// touched: the chunks and tracks let go of meanwhile wait here, and are freed once it has
// closed.
struct Closing {
  std::mutex lock;
  bool now = false;
  std::vector<std::function<void()>> frees;
};
Closing g_closing;

// Frees what `free` frees at once, or, while the device closes, once it has.
void free_when_closed(std::function<void()> free) {
  {
    const std::lock_guard lock(g_closing.lock);
    if (g_closing.now) {
      g_closing.frees.push_back(std::move(free));
      return;
    }
  }
  free();
}

void free_chunk(ChunkPtr chunk) {
  if (chunk) free_when_closed([c = std::make_shared<ChunkPtr>(std::move(chunk))] { c->reset(); });
}

ChunkPtr decode(const std::vector<uint8_t>& bytes) {
  const std::lock_guard lock(g_decoding);
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  return ChunkPtr(rw ? Mix_LoadWAV_RW(rw, 1) : nullptr);  // decodes the whole clip; frees rw
}

// A clip decoded on a thread of its own from the moment it is loaded, so that loading the
// sounds at start costs the frame nothing; the first play waits for the decoding if it must.
class MixerClip final : public engine::AudioClip {
 public:
  MixerClip(std::vector<uint8_t> bytes, std::string name)
      : decoded_(start_background([bytes = std::move(bytes)] { return decode(bytes); })),
        name_(std::move(name)) {}
  ~MixerClip() override {
    if (decoded_.valid()) chunk_ = decoded_.get();
    free_chunk(std::move(chunk_));
  }
  const std::string& name() const override { return name_; }
  // nullptr when the bytes could not be decoded.
  Mix_Chunk* chunk() const {
    if (decoded_.valid()) chunk_ = decoded_.get();
    return chunk_.get();
  }

 private:
  mutable std::future<ChunkPtr> decoded_;
  mutable ChunkPtr chunk_;
  std::string name_;
};

// Whether the bytes begin as a file the mixer decodes clips from: Ogg or RIFF WAVE.
bool sound_file(std::span<const uint8_t> bytes) {
  const auto starts = [&](const char* magic) {
    return bytes.size() >= 4 && std::equal(magic, magic + 4, bytes.begin());
  };
  return starts("OggS") || starts("RIFF");
}

struct MusicFreer {
  void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }  // stops it if it is playing
};

// A track decoded as it plays, from its compressed bytes, which it holds for the stream.
class MusicClip final : public engine::AudioClip {
 public:
  MusicClip(std::vector<uint8_t> bytes, std::string name)
      : bytes_(std::move(bytes)), name_(std::move(name)) {}
  ~MusicClip() override {
    // The bytes go with the track, which reads from them.
    free_when_closed(
        [m = std::make_shared<Track>(std::move(bytes_), std::move(music_))] { m->music.reset(); });
  }
  bool open() {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), int(bytes_.size()));
    music_.reset(rw ? Mix_LoadMUS_RW(rw, 1) : nullptr);  // reads the header only; frees rw
    return music_ != nullptr;
  }
  const std::string& name() const override { return name_; }
  Mix_Music* music() const { return music_.get(); }

 private:
  struct Track {
    Track(std::vector<uint8_t> b, std::unique_ptr<Mix_Music, MusicFreer> m)
        : bytes(std::move(b)), music(std::move(m)) {}
    std::vector<uint8_t> bytes;
    std::unique_ptr<Mix_Music, MusicFreer> music;
  };
  std::vector<uint8_t> bytes_;  // outlives music_, which reads from it
  std::string name_;
  std::unique_ptr<Mix_Music, MusicFreer> music_;
};

// The device's buffer, in frames: 11.6 ms at 44.1 kHz. Closing the device waits for the audio
// thread to finish a buffer, so this is also what ending the program waits for.
constexpr int kChunkFrames = 512;

int to_mixer_volume(float v) {
  return int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "tessera: no audio: %s\n", SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
    std::fprintf(stderr, "tessera: no audio: %s\n", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<MixerDevice>(new MixerDevice());
}

MixerDevice::~MixerDevice() {
  if (!closed_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
  } else if (closing_.joinable()) {
    closing_.join();
  }
  std::vector<std::function<void()>> frees;
  {
    const std::lock_guard lock(g_closing.lock);
    g_closing.now = false;
    frees.swap(g_closing.frees);
  }
  for (const auto& free : frees) free();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerDevice::close_soon() {
  if (closed_) return;
  closed_ = true;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  {
    const std::lock_guard lock(g_closing.lock);
    g_closing.now = true;
  }
  const auto close = [] {
    const std::lock_guard decoding(g_decoding);
    Mix_CloseAudio();
  };
  try {
    closing_ = std::thread(close);
  } catch (const std::system_error&) {
    close();  // no thread to be had: closed here
  }
}

std::shared_ptr<engine::AudioClip> MixerDevice::load_clip(std::span<const uint8_t> bytes,
                                                          std::string_view name) {
  if (!sound_file(bytes)) return nullptr;
  return std::make_shared<MixerClip>(std::vector<uint8_t>(bytes.begin(), bytes.end()),
                                     std::string(name));
}

std::shared_ptr<engine::AudioClip> MixerDevice::load_music(std::vector<uint8_t> bytes,
                                                           std::string_view name) {
  if (bytes.empty()) return nullptr;
  auto clip = std::make_shared<MusicClip>(std::move(bytes), std::string(name));
  if (!clip->open()) return nullptr;
  return clip;
}

int MixerDevice::slot_of(Voice voice) const {
  if (voice < 0 || closed_) return -1;  // closing, the device has no voices
  const int slot = int(voice % kSlots);
  return generation_[slot] == voice / kSlots ? slot : -1;
}

MixerDevice::Voice MixerDevice::play(const engine::AudioClip& clip, bool loop, float volume) {
  if (closed_) return kNoVoice;
  // The volume is set before the sound starts, so a muted source is silent from its first sample.
  if (const auto* music = dynamic_cast<const MusicClip*>(&clip)) {
    Mix_VolumeMusic(to_mixer_volume(volume));
    if (Mix_PlayMusic(music->music(), loop ? -1 : 0) != 0) return kNoVoice;
    return ++generation_[kMusic] * kSlots + kMusic;
  }
  const auto* mc = dynamic_cast<const MixerClip*>(&clip);
  if (!mc || !mc->chunk()) return kNoVoice;
  int channel = 0;
  while (channel < kChannels && Mix_Playing(channel)) ++channel;
  if (channel == kChannels) return kNoVoice;
  Mix_Volume(channel, to_mixer_volume(volume));
  if (Mix_PlayChannel(channel, mc->chunk(), loop ? -1 : 0) != channel) return kNoVoice;
  return ++generation_[channel] * kSlots + channel;
}

void MixerDevice::set_volume(Voice voice, float volume) {
  const int s = slot_of(voice);
  if (s == kMusic)
    Mix_VolumeMusic(to_mixer_volume(volume));
  else if (s >= 0)
    Mix_Volume(s, to_mixer_volume(volume));
}

void MixerDevice::stop(Voice voice) {
  const int s = slot_of(voice);
  if (s == kMusic)
    Mix_HaltMusic();
  else if (s >= 0)
    Mix_HaltChannel(s);
}

bool MixerDevice::is_playing(Voice voice) const {
  const int s = slot_of(voice);
  if (s == kMusic) return Mix_PlayingMusic() != 0;
  return s >= 0 && Mix_Playing(s) != 0;
}

}  // namespace sdl
