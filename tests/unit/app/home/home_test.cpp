// SPDX-License-Identifier: Apache-2.0
#include "app/home/home.h"

#include <gtest/gtest.h>

#include "app/audio/music_manager.h"
#include "app/audio/music_object.h"
#include "app/catalogue/global_values.h"
#include "app/catalogue/loading_script.h"
#include "app/home/home_screen.h"
#include "app/links/most_used_method.h"
#include "engine/gfx/png_codec.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/unit/app/doubles/layout_snapshot.h"
#include "tests/unit/app/doubles/memory_services.h"
#include "tests/unit/app/doubles/platform_doubles.h"
#include "tests/unit/app/doubles/recording_device.h"
#include "tests/unit/app/doubles/share_doubles.h"

namespace tessera {
namespace {

using namespace testing;

// The step of every frame the rig runs; the waits below are turned into whole numbers of these.
constexpr float kFrame = 1.0f / 60;

// The home screen with every service recorded, and the screens it opens counted.
struct HomeRig {
  // Order matters here: members are destroyed in reverse, so the engine goes before the services
  // it was given pointers to, and the screen double comes after the storage it is built on.
  MemoryPreferences prefs;
  MemoryResources resources;
  MemoryStorage storage;
  RecordingDevice audio;
  ScriptedPermissions permissions;
  RecordingUrlOpener urls;
  RecordingShare share;
  RecordingGallery gallery;
  RecordingScreen screen{storage};
  FixedClock clock;
  engine::Engine engine;
  std::map<std::string, int> loads;
  int quits = 0;

  // Without a sound device the music object gets no device, as on a machine without a card.
  explicit HomeRig(bool soundDevice = true) {
    // These values are static and outlive a rig, so they are reset on the way in and again in the
    // destructor; otherwise one test's lists and flags would reach the next.
    GlobalValues::resetForRun();
    resources.anySound = true;
    for (const char* name : {"Category", "Gallery"})
      engine.screens().add(name, [this, name](engine::Object&) { ++loads[name]; });
    const MusicServices music{&prefs, &resources, soundDevice ? &audio : nullptr};
    // The template captures the services by value because it runs long after this constructor has
    // returned. The pointers inside still lead to the rig's members, so the rig must stay where it
    // is.
    engine::Template musicObject([this, music](engine::Object& parent) -> engine::Object& {
      engine::Object& o = makeMusicObject(parent, music);
      o.add<LoadingScript>().storage = &storage;
      return o;
    });
    // Quitting is passed in as a callback, which lets the tests count it instead of ending the
    // process.
    registerHomeScreen(engine,
                       {&engine.input(),
                        &prefs,
                        &resources,
                        &permissions,
                        &urls,
                        musicObject,
                        {},
                        [this] { ++quits; },
                        {&storage, &share, &gallery, &screen, &clock, &permissions, "Tessera"}});
    engine.ui().set_window_size({1080, 1920});
  }
  ~HomeRig() { GlobalValues::resetForRun(); }

  // May be called again for a second visit to the screen in the same run. A failed ASSERT in here
  // returns from open() only, not from the test that called it.
  void open() {
    ASSERT_TRUE(engine.load("Home").ok());
    frames(3);  // built at the end of the first, started in the second, music in the third
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame: 0.1 s is 6 frames, where plain truncation of a
  // quotient just under 6 would give 5.
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
  // Looked up at each call, so after a second open() it gives the Home of the screen now loaded.
  Home& home() { return *engine.scene().root().get_in_children<Home>(); }
  engine::Object& find(std::string_view path) {
    engine::Object* o = engine.scene().root().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Runs the button's handler directly, with no pointer and no hit test, so a button can be
  // pressed even while a panel lies over it.
  void press(std::string_view path) { find(path).get<engine::Button>()->on_click.invoke(); }
  int clicks() const { return audio.count("Sounds/click"); }
  // The key is only noted by the input; the frame that follows lets the screen act on it.
  void backKey() {
    engine.input().back();
    engine.frame(kFrame);
  }
};

TEST(Home, AWideWindowPutsTheButtonsBesideTheTitleAndPortraitComesBackAsItWas) {
  HomeRig rig;
  rig.open();
  engine::Object& canvas = rig.find("Canvas");
  // Taken before the window changes, as the reference the layout must match again once the window
  // is back at 1080 by 1920.
  const LayoutSnapshot portrait = snapshot(canvas);
  rig.engine.ui().set_window_size({1920, 1080});
  rig.frames(2);
  const auto rect = [&](std::string_view path) {
    return rig.find(path).get<engine::RectTransform>()->window_rect();
  };
  const engine::Rect title = rect("Canvas/Home/Title"), play = rect("Canvas/Home/Play");
  // 960 is half the width of 1920. The title is judged by its centre, the buttons by their left
  // edge, so the buttons must lie wholly in the right half.
  EXPECT_LT(title.x + title.w / 2, 960) << "the title on the left";
  EXPECT_GT(play.x, 960) << "the buttons on the right";
  EXPECT_GT(rect("Canvas/Home/Buttons/Share/Button").x, 960);
  for (const char* card : {"Canvas/SettingPanel/Content", "Canvas/TutorialPanel/Content",
                           "Canvas/ExitPanel/Content", "Canvas/RestorePanel/Content"}) {
    const engine::Rect r = rect(card);  // laid out while hidden, for when it opens
    EXPECT_GE(r.y, 0) << card;
    EXPECT_LE(r.y + r.h, 1080) << card;
  }
  rig.engine.ui().set_window_size({1080, 1920});
  rig.frames(2);
  expectSameLayout(portrait, snapshot(canvas));
}

TEST(Home, FirstStartMakesTheMusicObjectAndListsAndAppliesDefaultsAfterAMoment) {
  HomeRig rig;
  rig.open();
  EXPECT_TRUE(GlobalValues::isMusicActive);
  EXPECT_EQ(GlobalValues::listofList.size(), 10u);
  ASSERT_NE(MusicManager::musicController, nullptr);
  EXPECT_NE(LoadingScript::instance(), nullptr);
  // open() runs three frames and the screen starts in the second, so only about 0.03 s have passed
  // and the saved switches are not applied yet.
  EXPECT_FALSE(rig.home().music->is_on()) << "applied 0.05 s after the start";

  rig.seconds(0.1f);
  EXPECT_TRUE(rig.home().music->is_on());
  EXPECT_TRUE(rig.home().sound->is_on());
  EXPECT_FALSE(MusicManager::musicController->backgroundSource->mute());
  // The preferences began empty, so these ones were written when the defaults were applied.
  EXPECT_EQ(rig.prefs.values["IsMusicOn"], 1);
  EXPECT_EQ(rig.prefs.values["IsSoundOn"], 1);

  // A second visit of the screen keeps the one music object and the ten lists.
  rig.open();
  rig.seconds(0.1f);
  EXPECT_EQ(GlobalValues::listofList.size(), 10u);
  EXPECT_TRUE(rig.home().music->is_on());
  int musicObjects = 0;
  // Each match adds 1. The persistent root survives a change of screen, so a second music object
  // made by the second visit would show up here.
  for (const auto& o : rig.engine.scene().persistent_root().children())
    musicObjects += o->name() == "Music";
  EXPECT_EQ(musicObjects, 1);
}

TEST(Home, SavedSwitchesComeBackAsTheyWereLeft) {
  struct Case {
    int music, sound;
  };
  // Both on is the default and covered above. The two mixed cases would fail if the music and
  // sound switches were crossed.
  for (const Case c : {Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
    HomeRig rig;
    rig.prefs.values["IsMusicOn"] = c.music;
    rig.prefs.values["IsSoundOn"] = c.sound;
    rig.open();
    rig.seconds(0.1f);
    EXPECT_EQ(rig.home().music->is_on(), c.music == 1) << c.music << c.sound;
    EXPECT_EQ(rig.home().sound->is_on(), c.sound == 1) << c.music << c.sound;
    // Mute is the opposite of the switch: music acts on the background source and sound on the
    // click source.
    EXPECT_EQ(MusicManager::musicController->backgroundSource->mute(), c.music == 0);
    EXPECT_EQ(MusicManager::musicController->clickSource->mute(), c.sound == 0);

    // Back on the screen later in the run: the toggles show the same.
    rig.open();
    // Checked without the 0.1 s wait used above: on a return the toggles must be right as soon as
    // open() is done, and showing them must not change what is saved.
    EXPECT_EQ(rig.home().music->is_on(), c.music == 1);
    EXPECT_EQ(rig.home().sound->is_on(), c.sound == 1);
    EXPECT_EQ(rig.prefs.values["IsMusicOn"], c.music);
  }
}

TEST(Home, TheSettingsSayWhenThereIsNoSoundDevice) {
  for (const bool device : {true, false}) {
    HomeRig rig(device);
    rig.open();
    rig.seconds(0.1f);
    rig.press("Canvas/Home/Buttons/Settings/Button");
    rig.seconds(0.4f);
    const engine::Object& note = rig.find("Canvas/SettingPanel/Content/NoSoundDevice");
    // This is true only when the parents are active as well, so the settings panel has to be open
    // before the note can be judged.
    EXPECT_EQ(note.active_in_hierarchy(), !device) << device;
    EXPECT_EQ(note.get<engine::Text>()->text, "No sound device");
    // The switches still keep the choice, for a run that has a device.
    EXPECT_TRUE(rig.home().music->is_on());
    rig.home().music->set_is_on(false);
    EXPECT_EQ(rig.prefs.values["IsMusicOn"], 0) << device;
  }
}

TEST(Home, TheSymbolsSwitchIsOffAtFirstAndComesBackAsItWasLeft) {
  HomeRig rig;
  rig.open();
  rig.seconds(0.1f);
  EXPECT_FALSE(rig.home().symbols->is_on());
  EXPECT_FALSE(rig.prefs.has_key("IsSymbolsOn")) << "nothing written before it is switched";
  // Ends on true, the opposite of the default, so the next run can tell a restored choice from a
  // fresh start.
  for (const bool on : {true, false, true}) {
    rig.home().symbols->set_is_on(on);
    EXPECT_EQ(rig.prefs.values["IsSymbolsOn"], on ? 1 : 0) << on;
  }
  // Another run with the same preferences, and a return to the screen in it.
  HomeRig next;
  // Building the second rig has reset the static values, so only these preferences carry over.
  // They are copied before open(), because the screen reads them when it starts.
  next.prefs.values = rig.prefs.values;
  next.open();
  EXPECT_TRUE(next.home().symbols->is_on());
  next.open();
  EXPECT_TRUE(next.home().symbols->is_on());
  EXPECT_EQ(next.prefs.values["IsSymbolsOn"], 1);
}

TEST(Home, PickingATuneWithMusicOffTurnsTheMusicOn) {
  // Starting with the music on matters too: picking a tune must leave it on, not flip the switch.
  for (const int musicOn : {0, 1}) {
    HomeRig rig;
    rig.prefs.values["IsMusicOn"] = musicOn;
    rig.open();
    rig.seconds(0.1f);
    rig.home().musicSelection(2);
    EXPECT_TRUE(rig.home().music->is_on()) << musicOn;
    EXPECT_TRUE(MusicManager::musicController->isMusicOn) << musicOn;
    EXPECT_FALSE(MusicManager::musicController->backgroundSource->mute()) << musicOn;
    EXPECT_EQ(rig.prefs.values["IsMusicOn"], 1) << musicOn;
    EXPECT_EQ(rig.prefs.values["musicIdentifier"], 2) << musicOn;
  }
}

TEST(Home, TheBackKeyClosesOpenPanelsOrAsksBeforeLeaving) {
  HomeRig rig;
  rig.open();
  Home& home = rig.home();
  // One panel is opened by its method and the other by its button, so that two are open at once
  // for a single back key to close.
  home.setting();
  rig.press("Canvas/Home/Buttons/Tutorial/Button");
  rig.seconds(0.4f);
  ASSERT_TRUE(home.settingPanel->active_self());
  ASSERT_TRUE(home.tutorialPanel->active_self());
  rig.backKey();
  rig.seconds(0.3f);
  EXPECT_FALSE(home.settingPanel->active_self()) << "one press closes both";
  EXPECT_FALSE(home.tutorialPanel->active_self());
  EXPECT_FALSE(home.exitPanel->active_self());

  rig.backKey();
  rig.seconds(0.4f);
  EXPECT_TRUE(home.exitPanel->active_self());
  rig.backKey();  // on "Leave Tessera?" the back key means stay, as in a desktop dialog
  rig.seconds(0.3f);
  EXPECT_FALSE(home.exitPanel->active_self());
  EXPECT_EQ(rig.quits, 0);
  rig.backKey();
  rig.seconds(0.4f);
  EXPECT_TRUE(home.exitPanel->active_self());
  // The earlier close shrank this dialog, so opening it again has to bring it back to full size.
  EXPECT_EQ(home.exitPanel->child(0)->local_scale(), (engine::Vec3{1, 1, 1}));
  // Counting the clicks shows whether the second press did anything: three frames are 0.05 s,
  // while the dialog is still closing, and only the first press may sound.
  const int clicks = rig.clicks();
  rig.press("Canvas/ExitPanel/Content/No");
  rig.frames(3);
  rig.press("Canvas/ExitPanel/Content/No");  // again while it shrinks: nothing more
  EXPECT_EQ(rig.clicks(), clicks + 1);
  rig.seconds(0.3f);
  EXPECT_FALSE(home.exitPanel->active_self());
  EXPECT_EQ(rig.quits, 0);

  // Closed and opened again, it closes again.
  rig.backKey();
  rig.seconds(0.4f);
  rig.press("Canvas/ExitPanel/Content/No");
  rig.seconds(0.3f);
  EXPECT_FALSE(home.exitPanel->active_self());
}

TEST(Home, LeavingQuitsOnceHoweverOftenYesIsPressed) {
  HomeRig rig;
  rig.open();
  rig.backKey();
  // Both presses come in the same frame, before the screen could change, so the guard has to work
  // at once.
  rig.press("Canvas/ExitPanel/Content/Yes");
  rig.press("Canvas/ExitPanel/Content/Yes");
  EXPECT_EQ(rig.quits, 1);
}

TEST(Home, PlayOpensTheCategories) {
  HomeRig rig;
  rig.open();
  // Set beforehand so that the check proves Play clears it; after the reset in the rig it would be
  // false anyway.
  GlobalValues::isCameraSelected = true;
  const int before = rig.clicks();
  rig.press("Canvas/Home/Play");
  rig.frames(1);
  EXPECT_FALSE(GlobalValues::isCameraSelected);
  EXPECT_EQ(rig.loads["Category"], 1);
  EXPECT_EQ(rig.clicks(), before + 1);
}

TEST(Home, CameraPicturesAskForThePermissionFirst) {
  using engine::PermissionState;
  struct Case {
    PermissionState state;
    bool answer;  // to a request, where one is made
    int clicks, galleries, settingsOpened;
  };
  // With the permission granted the gallery opens at once with a click. MayAsk opens it only after
  // a yes, and Denied leads to the system settings instead of a new request. The answer is used by
  // the MayAsk rows alone.
  const Case cases[] = {
      {PermissionState::Granted, false, 1, 1, 0},
      {PermissionState::MayAsk, true, 0, 1, 0},  // granted in the dialog: no click sound
      {PermissionState::MayAsk, false, 0, 0, 0},
      {PermissionState::Denied, false, 0, 0, 1},
  };
  for (const Case& c : cases) {
    HomeRig rig;
    rig.open();
    rig.permissions.current = c.state;
    const int before = rig.clicks();
    rig.home().cameraRoll();
    if (c.state == PermissionState::MayAsk) {
      ASSERT_EQ(rig.permissions.requested, (std::vector<std::string>{Home::kCameraPermission}));
      // The request stays open until the test answers it, so the screen has to finish the job from
      // the reply.
      rig.permissions.answer(c.answer);
    }
    rig.frames(2);
    EXPECT_EQ(rig.clicks() - before, c.clicks) << static_cast<int>(c.state) << c.answer;
    // Indexing the map gives 0 for a screen that was never loaded, which is what the refused cases
    // expect.
    EXPECT_EQ(rig.loads["Gallery"], c.galleries) << static_cast<int>(c.state) << c.answer;
    EXPECT_EQ(GlobalValues::isCameraSelected, c.galleries == 1);
    EXPECT_EQ(rig.permissions.settingsOpened, c.settingsOpened);
  }
}

TEST(Home, LinksOpenTheirAddressesAndShareHandsOverTheIcon) {
  HomeRig rig;
  LinkSettings settings;
  settings.packageIdentifier = "org.example.app";
  settings.playSite = "https://play.example";
  settings.projectPage = "https://example.org/app";
  settings.facebookPage = "https://social.example/maker";
  MostUsedMethod::install(settings, nullptr);
  rig.resources.files["icon"] = {};
  rig.open();
  rig.press("Canvas/Home/Buttons/Rate/Button");
  rig.press("Canvas/Home/Buttons/Like/Button");
  // Rate opens the project page although a play site is set as well; the different addresses make
  // a mix-up visible.
  EXPECT_EQ(rig.urls.opened,
            (std::vector<std::string>{"https://example.org/app", "https://social.example/maker"}));
  // An uneven 4 by 3 size lets the decoded share file be recognised as this icon, with width and
  // height not swapped.
  rig.home().icon = std::make_shared<engine::Texture>(4, 3);
  const int before = rig.clicks();
  rig.press("Canvas/Home/Buttons/Share/Button");
  EXPECT_EQ(rig.clicks() - before, 1);
  // The icon is the share file, and the sheet opens on it in the same frame.
  ASSERT_EQ(rig.share.offered.size(), 1u);
  EXPECT_EQ(rig.share.offered[0].file, "/data/screenshot.png");
  EXPECT_EQ(rig.share.offered[0].subject, "Tessera");
  EXPECT_EQ(rig.share.offered[0].text, "Creativity Takes Courage. \nhttps://example.org/app\n");
  // A lambda called on the spot, so that the decoding can be checked and the result still be
  // const.
  const engine::Texture shared = [&] {
    engine::Texture t;
    EXPECT_TRUE(engine::decode_png(rig.storage.files["/data/screenshot.png"], t).ok());
    return t;
  }();
  EXPECT_EQ(shared.width(), 4);
  EXPECT_EQ(shared.height(), 3);
  EXPECT_TRUE(rig.find("Canvas/ShareSheet/Panel").active_self());
  // The rig resets only the global values, so the installed links are dropped here; otherwise
  // later tests would find them.
  MostUsedMethod::Instance.reset();
}

TEST(Home, ShareWithoutAnIconSharesTheScreenOnceItIsCaptured) {
  HomeRig rig;
  rig.open();
  // Without an icon there is no picture at hand, so the button must ask for a capture of the
  // screen.
  rig.home().icon = nullptr;
  rig.press("Canvas/Home/Buttons/Share/Button");
  EXPECT_EQ(rig.screen.pending, (std::vector<std::string>{"/data/screenshot.png"}));
  // Ten frames pass with the capture still pending, and the sheet must wait. drawn() then delivers
  // it, and 0.1 s is enough for the sheet to open.
  rig.frames(10);
  EXPECT_TRUE(rig.share.offered.empty()) << "the sheet opened before the capture was there";
  rig.screen.drawn();
  rig.seconds(0.1f);
  ASSERT_EQ(rig.share.offered.size(), 1u);
  EXPECT_EQ(rig.share.offered[0].file, "/data/screenshot.png");
}

TEST(Home, TheBackKeyClosesTheShareSheetAndNothingElse) {
  HomeRig rig;
  rig.open();
  // With an icon the sheet opens without waiting for a capture, so the back key has something to
  // close.
  rig.home().icon = std::make_shared<engine::Texture>(2, 2);
  rig.press("Canvas/Home/Buttons/Share/Button");
  rig.seconds(0.5f);
  rig.backKey();
  rig.seconds(0.5f);
  EXPECT_FALSE(rig.find("Canvas/ShareSheet/Panel").active_self());
  EXPECT_FALSE(rig.find("Canvas/ExitPanel").active_self());
  // The same key now asks about leaving, which shows that the first press was used up by the
  // sheet.
  rig.backKey();
  EXPECT_TRUE(rig.find("Canvas/ExitPanel").active_self());
}

TEST(Home, TheTitleFillsInThenTheIconPopsIn) {
  HomeRig rig;
  rig.open();
  engine::Object& title = rig.find("Canvas/Home/Title");
  // Three parts that fill and, as the fourth, the icon that grows from scale 0. The count is
  // asserted because the lines below index the children.
  ASSERT_EQ(title.child_count(), 4u);
  EXPECT_EQ(title.child(3)->local_scale().x, 0);
  rig.seconds(0.5f);
  // The first part is more than half full while the third has not begun: the parts do not all fill
  // together.
  EXPECT_GT(title.child(0)->get<engine::Image>()->fill_amount(), 0.5f);
  EXPECT_EQ(title.child(2)->get<engine::Image>()->fill_amount(), 0);
  rig.seconds(3.0f);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(title.child(i)->get<engine::Image>()->fill_amount(), 1) << i;
  EXPECT_NEAR(title.child(3)->local_scale().x, 1, 1e-3);
}

}  // namespace
}  // namespace tessera
