// SPDX-License-Identifier: Apache-2.0
#include "app/audio/music_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/audio/music_object.h"
#include "engine/scene/scene.h"
#include "tests/unit/app/doubles/memory_services.h"
#include "tests/unit/app/doubles/recording_device.h"

namespace tessera {
namespace {

using tessera::testing::MemoryPreferences;
using tessera::testing::RecordingDevice;

class MemoryResources : public engine::Resources {
 public:
  std::vector<uint8_t> load(std::string_view path) const override {
    // An unknown path gives an empty vector, which is how a track such as Music/9 comes out as
    // missing.
    return files.count(std::string(path)) ? std::vector<uint8_t>{1, 2, 3} : std::vector<uint8_t>{};
  }
  std::optional<std::filesystem::path> locate(std::string_view) const override { return {}; }
  std::set<std::string> files{"Music/0",
                              "Music/1",
                              "Music/2",
                              "Sounds/click",
                              "Sounds/color_button",
                              "Sounds/color_completed",
                              "Sounds/picture_completed"};
};

struct MusicRig {
  // Members are destroyed in reverse order, so the scene and the object in it go before the
  // services whose addresses that object was given.
  RecordingDevice device;
  MemoryResources resources;
  MemoryPreferences prefs;
  engine::Scene scene;
  MusicManager* music = nullptr;

  // Preferences that should count as saved by an earlier run must be put into prefs before this
  // call.
  void start() {
    engine::Object& object =
        musicObjectTemplate({&prefs, &resources, &device}).instantiate(scene.root());
    music = object.get<MusicManager>();
    scene.update_components();
  }
  // Looks the voice up afresh on each call, so the result follows a change of track. With no voice
  // recorded, the fallback index 0 makes at() throw.
  const RecordingDevice::VoiceState& background() const {
    return device.voices.at(backgroundVoice());
  }
  // The voice the background source plays on: the last one started with a track.
  size_t backgroundVoice() const {
    // The test comes before the decrement, so three voices are visited as 2, 1, 0 and the unsigned
    // index never reaches the body wrapped round.
    for (size_t i = device.voices.size(); i-- > 0;)
      if (device.voices[i].clip.starts_with("Music/")) return i;
    // This failure does not end the function, so an index still has to be returned.
    ADD_FAILURE() << "no track played";
    return 0;
  }
};

TEST(MusicManager, FirstRunPlaysTrackZeroMutedUntilTheSettingsApply) {
  MusicRig rig;
  rig.start();
  EXPECT_EQ(MusicManager::musicController, rig.music);
  // The object was instantiated under the scene's ordinary root, so it must have been moved to the
  // persistent one by now.
  EXPECT_EQ(rig.music->object().parent(), &rig.scene.persistent_root()) << "outlives screens";
  ASSERT_EQ(rig.device.voices.size(), 1u);
  EXPECT_EQ(rig.background().clip, "Music/0");
  EXPECT_TRUE(rig.background().loop);
  EXPECT_EQ(rig.background().volume, 0) << "every source starts muted";
  for (auto* s :
       {rig.music->clickSource, rig.music->colorButtonSource, rig.music->completionSource})
    EXPECT_TRUE(s->mute());

  // The saved defaults (1 and 1) switch both on.
  rig.music->musicSetting();
  // Has to come before click() below, which would otherwise play at volume 0.
  rig.music->soundSetting();
  EXPECT_EQ(rig.background().volume, 1);
  rig.music->click();
  EXPECT_EQ(rig.device.voices.back().clip, "Sounds/click");
  EXPECT_EQ(rig.device.voices.back().volume, 1);
  EXPECT_EQ(rig.prefs.values.at("IsMusicOn"), 1);
  EXPECT_EQ(rig.prefs.values.at("IsSoundOn"), 1);
}

TEST(MusicManager, TogglingMusicMutesWithoutStoppingTheTrack) {
  MusicRig rig;
  rig.start();
  rig.music->musicSetting();  // on
  rig.music->musicSetting();  // off
  EXPECT_FALSE(rig.music->isMusicOn);
  EXPECT_EQ(rig.background().volume, 0);
  EXPECT_EQ(rig.prefs.values.at("IsMusicOn"), 0);
  EXPECT_TRUE(rig.music->backgroundSource->is_playing());
  rig.music->musicSetting();  // on again
  EXPECT_EQ(rig.prefs.values.at("IsMusicOn"), 1);
  // Each start adds a voice to the recording, so a restart on unmuting would make this 2.
  EXPECT_EQ(rig.device.voices.size(), 1u) << "the track was never restarted";
  EXPECT_TRUE(rig.background().playing);
}

TEST(MusicManager, SoundSwitchMutesTheThreeEffectSources) {
  MusicRig rig;
  rig.start();
  rig.music->musicSetting();  // music on
  rig.music->soundSetting();  // on
  rig.music->soundSetting();  // off
  EXPECT_EQ(rig.prefs.values.at("IsSoundOn"), 0);
  // The effect still starts on its muted source and so becomes the newest voice, which the next
  // lines read.
  rig.music->colorButtonSound();
  EXPECT_EQ(rig.device.voices.back().clip, "Sounds/color_button");
  EXPECT_EQ(rig.device.voices.back().volume, 0) << "played, but silent";
  EXPECT_TRUE(rig.music->colorButtonSource->is_playing());
  EXPECT_FALSE(rig.music->backgroundSource->mute()) << "music is a separate switch";
}

TEST(MusicManager, ChoosingATrackWhileMusicIsOffPlaysItSilently) {
  MusicRig rig;
  rig.start();
  rig.music->changeBackgroundMusic(2);
  EXPECT_EQ(rig.prefs.values.at("musicIdentifier"), 2);
  EXPECT_EQ(rig.background().clip, "Music/2");
  EXPECT_EQ(rig.background().volume, 0);
  EXPECT_FALSE(rig.device.voices.front().playing) << "track 0 was replaced";
  // Taken before unmuting: a restarted track would be a later voice and give a higher index.
  const size_t voice = rig.backgroundVoice();
  rig.music->musicSetting();
  EXPECT_EQ(rig.backgroundVoice(), voice) << "audible from where it has got to";
  EXPECT_EQ(rig.background().volume, 1);
}

TEST(MusicManager, TracksAreStreamedAndEffectsDecoded) {
  MusicRig rig;
  rig.start();
  rig.music->changeBackgroundMusic(2);
  rig.music->changeBackgroundMusic(9);  // no such track: nothing loaded
  // Track 9 has no resource and leaves no entry; the effects are missing too, as they do not go
  // through streaming.
  EXPECT_EQ(rig.device.streamed, (std::vector<std::string>{"Music/0", "Music/2"}));
}

TEST(MusicManager, ATrackNumberWithoutAResourceIsSavedAndSilent) {
  MusicRig rig;
  rig.start();
  rig.music->changeBackgroundMusic(9);
  EXPECT_EQ(rig.prefs.values.at("musicIdentifier"), 9);
  EXPECT_EQ(rig.music->backgroundSource->clip(), nullptr);
  EXPECT_FALSE(rig.music->backgroundSource->is_playing());

  // This rig has its own preferences, so the saved number is written by hand before start().
  MusicRig next;  // a later run starts on the saved number
  next.prefs.values["musicIdentifier"] = 1;
  next.start();
  EXPECT_EQ(next.background().clip, "Music/1");
}

TEST(MusicManager, CompletionClipIsPutBackAfterTheSuccessSound) {
  MusicRig rig;
  rig.start();
  rig.music->successSound();
  EXPECT_EQ(rig.device.voices.back().clip, "Sounds/picture_completed");
  // Both sounds share completionSource, so this call must swap its own clip back in before it
  // plays.
  rig.music->completionSound();
  EXPECT_EQ(rig.device.voices.back().clip, "Sounds/color_completed");
  EXPECT_EQ(rig.music->completionSource->clip(), rig.music->completion);
}

TEST(MusicManager, WithoutASoundDeviceEverythingIsSilentAndSafe) {
  MemoryPreferences prefs;
  MemoryResources resources;
  engine::Scene scene;
  engine::Object& object = makeMusicObject(scene.root(), {&prefs, &resources, nullptr});
  scene.update_components();
  auto* music = object.get<MusicManager>();
  music->musicSetting();
  music->click();
  music->successSound();
  music->changeBackgroundMusic(1);
  // The choice is saved although there is no device to play it on.
  EXPECT_EQ(prefs.values.at("musicIdentifier"), 1);
  EXPECT_FALSE(music->backgroundSource->is_playing());
}

}  // namespace
}  // namespace tessera
