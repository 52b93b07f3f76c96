// SPDX-License-Identifier: Apache-2.0
#include "backends/sdl/audio/mixer_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/unit/test_names.h"

namespace {

std::vector<uint8_t> asset(const std::string& path) {
  std::ifstream in(std::string(TESSERA_SOURCE_DIR) + "/assets/" + path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SDL's do-nothing sound driver: a real device and mixer, no sound card needed.
class MixerDeviceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SDL_setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void SetUp() override {
    mixer_ = sdl::MixerDevice::open();
    ASSERT_NE(mixer_, nullptr);
  }
  void TearDown() override {
    mixer_.reset();
    SDL_Quit();
  }
  std::unique_ptr<sdl::MixerDevice> mixer_;
};

TEST_F(MixerDeviceTest, MusicPlaysBesideClipsAndALaterTrackTakesTheStreamOver) {
  auto track = mixer_->load_music(asset("Music/0.ogg"), "Music/0");
  auto other = mixer_->load_music(asset("Music/1.ogg"), "Music/1");
  const auto bytes = asset("Sounds/click.ogg");
  auto click = mixer_->load_clip(bytes, "Sounds/click");
  ASSERT_NE(track, nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(track->name(), "Music/0");

  const auto music = mixer_->play(*track, true, 0.0f);
  const auto effect = mixer_->play(*click, true, 1.0f);
  ASSERT_NE(music, engine::AudioDevice::kNoVoice);
  ASSERT_NE(effect, engine::AudioDevice::kNoVoice);
  EXPECT_NE(music, effect);
  EXPECT_TRUE(mixer_->is_playing(music));
  EXPECT_TRUE(mixer_->is_playing(effect));
  mixer_->set_volume(music, 1.0f);  // muting and unmuting never stop the track
  EXPECT_TRUE(mixer_->is_playing(music));

  mixer_->stop(effect);
  EXPECT_FALSE(mixer_->is_playing(effect));
  EXPECT_TRUE(mixer_->is_playing(music)) << "stopping a clip leaves the music";

  // The one stream goes to the newer track; the old voice no longer controls it.
  const auto next = mixer_->play(*other, false, 1.0f);
  EXPECT_TRUE(mixer_->is_playing(next));
  EXPECT_FALSE(mixer_->is_playing(music));
  mixer_->stop(music);
  EXPECT_TRUE(mixer_->is_playing(next)) << "a stale voice stops nothing";
  mixer_->stop(next);
  EXPECT_FALSE(mixer_->is_playing(next));
}

TEST_F(MixerDeviceTest, FreeingAPlayingTrackEndsItsVoice) {
  auto track = mixer_->load_music(asset("Music/2.ogg"), "Music/2");
  ASSERT_NE(track, nullptr);
  const auto voice = mixer_->play(*track, true, 1.0f);
  ASSERT_TRUE(mixer_->is_playing(voice));
  track.reset();
  EXPECT_FALSE(mixer_->is_playing(voice));
}

// Closing on its own thread, the device plays nothing more, and the clips and tracks let go of
// meanwhile (a playing one among them) are freed once it has closed, not while it closes.
TEST_F(MixerDeviceTest, ClosingSoonSilencesAndFreesWhatIsLetGoOfAfterwards) {
  auto track = mixer_->load_music(asset("Music/0.ogg"), "Music/0");
  auto click = mixer_->load_clip(asset("Sounds/click.ogg"), "Sounds/click");
  ASSERT_NE(track, nullptr);
  ASSERT_NE(click, nullptr);
  const auto music = mixer_->play(*track, true, 1.0f);
  const auto sound = mixer_->play(*click, true, 1.0f);
  ASSERT_TRUE(mixer_->is_playing(music));
  ASSERT_TRUE(mixer_->is_playing(sound));
  mixer_->close_soon();
  EXPECT_FALSE(mixer_->is_playing(music));
  EXPECT_FALSE(mixer_->is_playing(sound));
  EXPECT_EQ(mixer_->play(*click, false, 1.0f), engine::AudioDevice::kNoVoice);
  mixer_->stop(music);   // nothing to stop
  mixer_->close_soon();  // once is enough
  track.reset();
  click.reset();
  mixer_.reset();  // waits for the closing, then frees them (the leak check sees it)
}

struct BadMusic {
  std::string name;
  std::vector<uint8_t> bytes;
};
void PrintTo(const BadMusic& c, std::ostream* os) {
  *os << c.name;
}

class MixerBadMusic : public MixerDeviceTest, public ::testing::WithParamInterface<BadMusic> {};

TEST_P(MixerBadMusic, IsNoClip) {
  EXPECT_EQ(mixer_->load_music(GetParam().bytes, "Music/bad"), nullptr);
}

std::vector<uint8_t> truncated_track() {
  auto bytes = asset("Music/0.ogg");
  bytes.resize(40);  // the Ogg page header, cut inside the Vorbis identification
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(Mixer, MixerBadMusic,
                         ::testing::Values(BadMusic{"Empty", {}},
                                           BadMusic{"NotSound", {'h', 'e', 'l', 'l', 'o', 0, 1}},
                                           BadMusic{"CutShort", truncated_track()}),
                         [](const auto& info) {
                           return test::case_name(info.index, info.param.name);
                         });

// Clips are decoded in the background: whatever the bytes, loading answers at once, and a clip
// plays only when its bytes were a sound.
struct ClipCase {
  std::string name;
  std::vector<uint8_t> bytes;
  bool loaded, plays;
};
void PrintTo(const ClipCase& c, std::ostream* os) {
  *os << c.name;
}

class MixerClips : public MixerDeviceTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(MixerClips, PlayOnlyWhatDecodes) {
  const ClipCase& c = GetParam();
  auto clip = mixer_->load_clip(c.bytes, "Sounds/case");
  ASSERT_EQ(clip != nullptr, c.loaded);
  if (!clip) return;
  EXPECT_EQ(clip->name(), "Sounds/case");
  const auto voice = mixer_->play(*clip, true, 1.0f);
  EXPECT_EQ(voice != engine::AudioDevice::kNoVoice, c.plays);
  EXPECT_EQ(mixer_->is_playing(voice), c.plays);
  // Played again, a decoded clip takes another channel; an undecodable one still plays nothing.
  EXPECT_EQ(mixer_->play(*clip, false, 1.0f) != engine::AudioDevice::kNoVoice, c.plays);
}

std::vector<uint8_t> cut(std::vector<uint8_t> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Mixer, MixerClips,
    ::testing::Values(ClipCase{"Ogg", asset("Sounds/click.ogg"), true, true},
                      ClipCase{"Empty", {}, false, false},
                      ClipCase{"NotSound", {'h', 'e', 'l', 'l', 'o', 0, 1}, false, false},
                      ClipCase{"OggCutInItsHeader", cut(asset("Sounds/click.ogg"), 40), true,
                               false},
                      ClipCase{"RiffOfNothing", {'R', 'I', 'F', 'F', 0, 0, 0, 0}, true, false}),
    [](const auto& info) { return test::case_name(info.index, info.param.name); });

}  // namespace
