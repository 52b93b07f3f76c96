// SPDX-License-Identifier: Apache-2.0
// The home screen's objects: title, play and camera pictures, the round buttons along the
// bottom, and the exit, settings and tutorial panels.
#include <memory>
#include <string>
#include <vector>

#include "app/board/board_art.h"
#include "app/catalogue/storage_layout.h"
#include "app/home/home.h"
#include "app/home/home_screen.h"
#include "app/home/language_panel.h"
#include "app/home/restore_offer.h"
#include "app/screens/animation_manager.h"
#include "app/screens/keys_overlay.h"
#include "app/screens/toast.h"
#include "app/screens/tutorial_panel.h"
#include "app/screens/ui_kit.h"
#include "app/screens/video_tutorial.h"
#include "app/share/share_layout.h"
#include "engine/core/translate.h"
#include "engine/gfx/png_codec.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_responder.h"

namespace tessera {
namespace {

using engine::Color;
using engine::Object;
using engine::RectTransform;
using engine::Vec2;
using namespace kit::glyph;

// Both the array of textures and the two loops in title() run to this count; the pieces are the
// resources "Title/0", "Title/1" and "Title/2".
constexpr int kTitlePieces = 3;
constexpr float kTitleCell = 20;  // reference units per title pixel
constexpr float kTitleGap = 2 * kTitleCell;
// Upper limit of the probe for tunes in settingPanel, so that loop ends even where more are
// installed.
constexpr int kMostTracks = 8;

// Null stands for every failure: no resources, nothing under `path`, or bytes that do not decode
// as PNG. Callers turn null into an image without a sprite, so the screen is still built when a
// picture is missing.
std::shared_ptr<engine::Texture> loadTexture(const engine::Resources* resources,
                                             const std::string& path) {
  if (!resources) return nullptr;
  const auto bytes = resources->load(path);
  auto texture = std::make_shared<engine::Texture>();
  if (bytes.empty() || !engine::decode_png(bytes, *texture).ok()) return nullptr;
  // Point filtering keeps the pixels' edges hard; the title is drawn at 20 units a pixel, and
  // smoothing would blur it.
  texture->set_filter(engine::Filter::Point);
  return texture;
}

// The title: the word in three pieces that fill in from the left one after another, then the
// icon (the last child) pops in above it.
Object& title(Object& canvas, const engine::Resources* resources,
              const std::shared_ptr<engine::Texture>& icon) {
  Object& t = canvas.create_child("Title");
  kit::rect(t, {0.5f, 1}, {0, -520}, {1080, 640});
  std::shared_ptr<engine::Texture> pieces[kTitlePieces];
  // Starts one gap below zero because the loop adds a gap after every piece, the last included.
  // Pieces 10, 12 and 8 pixels wide give -40 + 240 + 280 + 200 = 680: 600 units of letters and two
  // gaps of 40. Half of that, 340, is how far left of the middle the first piece begins.
  float width = -kTitleGap;
  for (int i = 0; i < kTitlePieces; ++i) {
    pieces[i] = loadTexture(resources, "Title/" + std::to_string(i));
    width += (pieces[i] ? float(pieces[i]->width()) * kTitleCell : 0) + kTitleGap;
  }
  float left = -width / 2;
  for (int i = 0; i < kTitlePieces; ++i) {
    Object& piece = t.create_child("Piece");
    // A piece that failed to load has no size but keeps its gap, the same reckoning as in the
    // width above; the two must agree or the word is off centre.
    const Vec2 size = pieces[i] ? Vec2{float(pieces[i]->width()) * kTitleCell,
                                       float(pieces[i]->height()) * kTitleCell}
                                : Vec2{0, 0};
    kit::rect(piece, {0.5f, 0}, {left + size.x / 2, 80 + size.y / 2}, size);
    auto& img =
        kit::image(piece, Color::white(),
                   pieces[i] ? std::optional(engine::Sprite::whole(pieces[i])) : std::nullopt);
    img.type = engine::ImageType::Filled;
    img.fill_method = engine::FillMethod::Horizontal;
    // Nothing of the piece shows at fill 0: the title stays blank until the animation raises the
    // amount. The icon's zero scale below does the same for the icon.
    img.set_fill_amount(0);
    left += size.x + kTitleGap;
  }
  Object& iconObject = t.create_child("Icon");
  kit::rect(iconObject, {0.5f, 1}, {0, -190}, {340, 340});
  kit::image(iconObject, Color::white(),
             icon ? std::optional(engine::Sprite::whole(icon)) : std::nullopt);
  iconObject.set_local_scale({0, 0, 0});
  return t;
}

// The buttons hold `home` by reference, so they may be pressed only while that component exists;
// the same goes for the other panels' buttons.
Object& exitPanel(Object& canvas, Home& home) {
  Object& panel = kit::panel(canvas, "ExitPanel", {880, 560});
  Object& card = *panel.child(0);
  kit::label(card, "Question", _("Leave Tessera?"), 56, kit::kInk, {0.5f, 1}, {0, -130}, {820, 90})
      .font = kit::kBoldFont;
  kit::label(card, "Note", _("Your colouring is saved."), 40, kit::kMuted, {0.5f, 1}, {0, -220},
             {820, 60});
  kit::pillButton(card, "No", _("Stay"), false, {0.5f, 0}, {-190, 120}, {320, 120},
                  [&home] { home.no(); });
  kit::pillButton(card, "Yes", _("Leave"), true, {0.5f, 0}, {190, 120}, {320, 120},
                  [&home] { home.yes(); });
  return panel;
}

// Besides building the panel, this fills Home's `music`, `sound`, `symbols`, `noSoundDevice` and
// `trackButtons`; Home has none of them before it is called.
Object& settingPanel(Object& canvas, Home& home, const engine::Resources* resources) {
  int tracks = 0;
  // Counts up to the first missing track, so identifiers must run from 0 without a hole: with 0, 1
  // and 3 installed, two are offered. Without resources there are none.
  while (tracks < kMostTracks && resources && resources->locate(resources::musicTrack(tracks)))
    ++tracks;
  Object& panel = kit::panel(canvas, "SettingPanel", {880, 880});  // sized below
  Object& card = *panel.child(0);
  kit::label(card, "Heading", _("Settings"), 60, kit::kInk, {0.5f, 1}, {0, -100}, {820, 90}).font =
      kit::kBoldFont;
  // One switch row, `y` measured down from the card's top. The icon spans 70 to 150 units from the
  // left edge and the caption starts at 160; the returned switch is anchored to the right edge, so
  // it follows when the card widens.
  const auto row = [&](const char* name, const char* text, unsigned glyph, float y) {
    kit::label(card, std::string(name) + "Icon", kit::icon(glyph), 48, kit::kAccent, {0, 1},
               {110, y}, {80, 80});
    auto& caption = kit::label(card, std::string(name) + "Label", text, 46, kit::kInk, {0, 1},
                               {390, y}, {460, 80});
    caption.h_align = engine::HAlign::Left;
    return &kit::switchToggle(card, name, {1, 1}, {-150, y});
  };
  // Rows closer together than the other panels' so that four rows and three tunes fit a
  // landscape window's 1080 units.
  home.music = row("Music", _("Music"), kMusic, -235);
  home.sound = row("Sound", _("Sound effects"), kVolume, -345);
  home.symbols = row("Symbols", _("Symbols"), kStarHalf, -455);
  // Shown when the panel opens on a run without a sound device: the switches keep the choice
  // for the next run, and this says why nothing plays.
  auto& noDevice = kit::label(card, "NoSoundDevice", _("No sound device"), 36, kit::kMuted, {1, 1},
                              {-270, -168}, {400, 44});
  noDevice.h_align = engine::HAlign::Right;
  home.noSoundDevice = &noDevice.object();
  home.noSoundDevice->set_active(false);
  // The listeners for music and sound drop the new state, as those two methods take no argument;
  // the one for symbols passes it on.
  home.music->on_value_changed.add([&home](bool) { home.musicFunction(); });
  home.sound->on_value_changed.add([&home](bool) { home.soundFunction(); });
  home.symbols->on_value_changed.add([&home](bool on) { home.symbolsFunction(on); });
  // Fourth row, another 110 units below the symbols switch; the tunes' heading and positions
  // further down count on it ending here.
  languageRow(card, home, -565);
  kit::label(card, "TracksLabel", _("Background music"), 40, kit::kMuted, {0.5f, 1}, {0, -665},
             {820, 60});
  std::vector<Object*> tunes;
  for (int i = 0; i < tracks; ++i) {
    // Captions count from 1 and identifiers from 0: "Tune 1" selects track 0. The position is left
    // empty because the responder below sets it.
    Object& b = kit::pillButton(card, "Track", engine::format(_("Tune %d"), i + 1), false,
                                {0.5f, 1}, {}, {340, 112}, [&home, i] { home.musicSelection(i); });
    // Pushed in track order, so the index in `trackButtons` is the track's identifier.
    home.trackButtons.push_back(b.get<engine::Image>());
    tunes.push_back(&b);
  }
  kit::pillButton(card, "Close", _("Done"), true, {0.5f, 0}, {0, 100}, {400, 120},
                  [&home] { home.closeSettingPanel(); });
  // Two tunes a row in portrait; a wide window is 1080 units high, so a wider card holds
  // three a row.
  panel.add<engine::LayoutResponder>().set([&card, tunes](const engine::Canvas& c) {
    const int columns = c.landscape() ? 3 : 2;
    // Division rounded up, so a part-filled row counts as a whole one: 5 tunes make (5 + 1) / 2 =
    // 3 rows in two columns and (5 + 2) / 3 = 2 in three.
    const float rows = float((int(tunes.size()) + columns - 1) / columns);
    // Three tunes give 877 + 128 = 1005 units in landscape, inside the 1080, and 877 + 256 = 1133
    // in portrait. The 877 leaves 24 units between the last row of tunes and the Done button,
    // however many rows there are; change it together with the -765 below.
    const Vec2 size{c.landscape() ? 1180.0f : 880.0f, 877 + rows * 128};
    card.get<RectTransform>()->set_size(size);
    // The card's picture is made for a given size, so it is replaced along with the size.
    card.get<engine::Image>()->sprite = art::card(size);
    for (std::size_t i = 0; i < tunes.size(); ++i) {
      const int column = int(i) % columns, row = int(i) / columns;
      // Centres the columns about the card's middle: -190 and 190 for two, -380, 0 and 380 for
      // three. With buttons 340 wide that leaves 40 between them. A short last row fills from the
      // left.
      const float x = (float(column) - float(columns - 1) / 2) * 380;
      tunes[i]->get<RectTransform>()->set_anchored_position({x, -765.0f - float(row) * 128});
    }
  });
  return panel;
}

// Portrait stacks the title over the buttons from the top and the bottom edges; a wide window
// puts the title on the left half and the buttons on the right, all placed from the middle
// (a square window has room above and below).
void layOut(bool wide, Object& screen, Object& tagline) {
  const float left = wide ? -470.0f : 0.0f, right = wide ? 450.0f : 0.0f;
  const auto place = [](Object& o, float anchorY, Vec2 at) {
    auto* r = o.get<RectTransform>();
    // The anchor changes together with the position, since the offset is counted from it: -520
    // from the top edge and 110 from the middle are different reckonings of the title's place.
    r->set_anchors({0.5f, anchorY}, {0.5f, anchorY});
    r->set_anchored_position(at);
  };
  // The finds here are dereferenced unchecked, so the names must match those given in buildHome
  // and the objects must exist before the first layout.
  place(*screen.find("Title"), wide ? 0.5f : 1.0f, {left, wide ? 110.0f : -520.0f});
  place(tagline, wide ? 0.5f : 1.0f, {left, wide ? -260.0f : -820.0f});
  place(*screen.find("Play"), 0.5f, {right, wide ? 200.0f : -60.0f});
  place(*screen.find("MyPictures"), 0.5f, {right, wide ? 10.0f : -270.0f});
  place(*screen.find("Finished"), 0.5f, {right, wide ? -115.0f : -395.0f});
  Object& buttons = *screen.find("Buttons");
  place(buttons, wide ? 0.5f : 0.0f, {right, wide ? -340.0f : 260.0f});
  // Closer together beside the title, clear of the window's edge.
  const float pitch = wide ? 180 : 200;
  // Takes every child of the bar as a round button. The 2 subtracted below is the middle index of
  // five: portrait gives -400 to 400, wide -360 to 360. A sixth button needs another middle, and
  // so does anything else put in the bar.
  const auto round = buttons.children();
  for (std::size_t i = 0; i < round.size(); ++i)
    round[i]->get<RectTransform>()->set_anchored_position({pitch * (float(i) - 2), 20});
}

// Home comes first, because the panels built later write their pointers into it and their buttons
// call it. The positions given here are the portrait ones that layOut sets as well.
void buildHome(Object& root, const HomeServices& services) {
  Object& canvas = kit::screenCanvas(root);

  Object& screen = canvas.create_child("Home");
  RectTransform::stretch(screen);
  auto& home = screen.add<Home>();
  home.input = services.input;
  home.preferences = services.preferences;
  home.permissions = services.permissions;
  home.urls = services.urls;
  home.quit = services.quit;
  home.musicTemplate = services.musicObject;
  // Loaded ahead of title(), which shows it; Home shares the texture's ownership.
  home.icon = loadTexture(services.resources, "icon");

  Object& tagline = kit::label(screen, "Tagline", _("colour by number, one cell at a time"), 40,
                               kit::kMuted, {0.5f, 1}, {0, -820}, {900, 80})
                        .object();
  // A component of the screen that runs the title, apart from the AnimationManager that Home owns
  // through its own pointer.
  auto& titleAnimation = screen.add<AnimationManager>();
  titleAnimation.title = &title(screen, services.resources, home.icon);

  Object& play = kit::pillButton(screen, "Play", _("Play"), true, {0.5f, 0.5f}, {0, -60},
                                 {600, 170}, [&home] { home.Play(); });
  play.find("Label")->get<engine::Text>()->font_size = 64;
  play.get<engine::Button>()->main_action = true;  // where the keys start
  kit::pillButton(screen, "MyPictures", _("My pictures"), false, {0.5f, 0.5f}, {0, -270},
                  {600, 140}, [&home] { home.cameraRoll(); });
  // Empty until Home writes the count into it.
  home.finished =
      &kit::label(screen, "Finished", "", 36, kit::kMuted, {0.5f, 0.5f}, {0, -395}, {900, 56});

  Object& bar = screen.create_child("Buttons");
  kit::rect(bar, {0.5f, 0}, {0, 260}, {1080, 200});
  // The order matters: the click handler below tells the buttons apart by index. N_ only marks a
  // caption for translation; engine::tr looks it up when the button is built.
  const struct {
    const char* name;
    unsigned glyph;
    const char* caption;
  } buttons[] = {{"Settings", kCog, N_("settings")},
                 {"Tutorial", kQuestion, N_("how to")},
                 {"Like", kThumbsUp, N_("like")},
                 {"Rate", kStar, N_("rate")},
                 {"Share", kShare, N_("share")}};
  Object* tutorialButton = nullptr;
  for (int i = 0; i < 5; ++i) {
    const auto& b = buttons[i];
    Object& holder =
        kit::roundButton(bar, b.name, b.glyph, kit::kInk, {0.5f, 0.5f},
                         {-400.0f + 200.0f * float(i), 20}, 128, engine::tr(b.caption), [&home, i] {
                           if (i == 0) home.setting();
                           if (i == 2) home.likeUs();
                           if (i == 3) home.rateUs();
                           if (i == 4) home.shareUs();
                         });
    // Index 1 has no branch in the handler above, as the tutorial panel does not exist yet; the
    // button is kept and connected once it does.
    if (i == 1) tutorialButton = holder.find("Button");
    // A caption as wide as its button's share of the bar: a long one wraps there instead of
    // running into its neighbour's.
    if (Object* caption = holder.find("Caption"))
      caption->get<RectTransform>()->set_size({196, 76});
  }
  canvas.get<engine::Canvas>()->set_landscape_layouts(true);
  // Added after the objects that layOut looks up by name.
  screen.add<engine::LayoutResponder>().set(
      [&screen, &tagline](const engine::Canvas& c) { layOut(c.landscape(), screen, tagline); });

  home.settingPanel = &settingPanel(canvas, home, services.resources);
  home.languagePanel = &languagePanel(canvas, home);
  Object& tutorial = makeTutorialPanel(canvas, {services.resources, services.makeVideoPlayer});
  home.tutorialPanel = &tutorial;
  // Without a VideoTutorial on the panel the button stays unconnected. The handler keeps a weak
  // handle, so a click after the component is gone does nothing.
  if (auto* video = tutorial.get<VideoTutorial>(); video && tutorialButton)
    tutorialButton->get<engine::Button>()->on_click.add([v = video->weak_as(video)] {
      if (v) v->openTutorialPanel();
    });
  home.exitPanel = &exitPanel(canvas, home);
  home.restoreOffer = &makeRestoreOffer(canvas, services.recovery, services.sharing.storage);
  addSharing(canvas, services.sharing);
  makeToast(canvas);
  home.keysOverlay = &makeKeysOverlay(canvas, services.input, screenKeys());
  home.keysOverlay->drivenByOwner = true;
}

}  // namespace

void registerHomeScreen(engine::Engine& engine, const HomeServices& services) {
  // `services` is copied into the builder, so the caller's struct may go, but what its pointers
  // refer to must stay. Captions are looked up inside buildHome, which is why making the screen
  // again shows it in a newly chosen language.
  engine.screens().add("Home", [services](Object& root) { buildHome(root, services); });
}

}  // namespace tessera
