// SPDX-License-Identifier: Apache-2.0
#include "app/board/board_layout.h"

#include <tuple>

#include "app/board/board_art.h"
#include "app/board/game_manager.h"
#include "app/board/last_cells.h"
#include "app/board/palette_layout.h"
#include "app/board/progress_label.h"
#include "app/screens/animation_manager.h"
#include "app/screens/toast.h"
#include "app/screens/ui_kit.h"
#include "app/timelapse/timelapse_layout.h"
#include "app/view/camera_handler.h"
#include "engine/core/translate.h"
#include "engine/gfx/grid_renderer.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/world_text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"

namespace tessera {

using engine::Color;
using engine::Object;
using engine::RectTransform;
using engine::Vec2;

namespace {

const Color kNumbers{0.25f, 0.25f, 0.27f, 1};
const Color kGridLine{0.70f, 0.70f, 0.70f, 1};

constexpr float kStartOrthographicSize = 48;
constexpr float kHintSeconds = GameManager::kHintSeconds;
// The palette card: its height above the window's bottom edge, and how far it reaches below it
// (hiding its lower rounded corners).
constexpr float kPaletteHeight = 300, kPaletteTuck = 48;
constexpr float kResetSeconds = GameManager::kResetSeconds;
// The top bar's seven buttons: spread over a little less than the width, so that the outer
// captions stay inside the window, with captions a size smaller than the kit's so that
// neighbours keep a gap.
constexpr int kTopButtons = 7;
constexpr float kTopSpread = 1040, kTopCaption = 28;
// The zoom buttons: below reset view, on the percentage's line, clear of the bar above and the
// card below.
constexpr float kZoomButtonSize = 72, kZoomButtonGap = 56, kZoomButtonsY = -216;

using kit::icon;
using kit::image;
using kit::kAccent;
using kit::kBackground;
using kit::kInk;
using kit::kMuted;
using kit::kTrack;
using kit::label;
using kit::pillButton;
using kit::Presses;
using kit::rect;
using kit::roundButton;
using kit::trackAndFill;
using namespace kit::glyph;

// Icons of the board's round buttons drawn larger than the kit's, as in the board's sketch.
Object& largerIcon(Object& holder) {
  if (Object* button = holder.find("Button"))
    if (Object* glyph = button->find("Icon"))
      if (auto* t = glyph->get<engine::Text>())
        t->font_size = holder.get<RectTransform>()->size().x * 0.46f;
  return holder;
}

// Top bar button `slot` of kTopButtons, spread evenly over the width.
Object& topButton(Object& top, int slot, const char* name, unsigned glyph, const char* caption,
                  std::function<void()> action) {
  const Vec2 at{kTopSpread * ((static_cast<float>(slot) + 0.5f) / kTopButtons - 0.5f), 20};
  Object& holder = largerIcon(
      roundButton(top, name, glyph, kInk, {0.5f, 0.5f}, at, 120, caption, std::move(action)));
  if (Object* text = holder.find("Caption"))
    if (auto* t = text->get<engine::Text>()) t->font_size = kTopCaption;
  return holder;
}

}  // namespace

Object& makePaletteButton(Object& list) {
  // A disc in the colour, the number (child 0) on it, and a thin outline so that white and very
  // light colours still read as buttons.
  Object& button = list.create_child("Color");
  if (const auto* layout = list.get<PaletteLayout>())
    layout->place(button, {120, 120});
  else
    RectTransform::fixed(button, {0, 0.5f}, {0, 0}, {120, 120});
  Object& number = button.create_child("Number");
  RectTransform::stretch(number);
  auto& t = number.add<engine::Text>("", 44);
  t.font = "fonts/DejaVuSans-Bold";
  Object& outline = button.create_child("Outline");
  RectTransform::stretch(outline);
  image(outline, GameManager::kPaletteOutline, art::ring());
  image(button, Color::white(), art::disc(), Presses::Stop);
  button.add<engine::Button>();
  return button;
}

Object& makeNumberText(Object& canvas) {
  Object& text = canvas.create_child("Font");
  text.add<engine::WorldText>("", kNumbers, 4);
  return text;
}

Object& makeLookAlikeMark(Object& button) {
  // A small dark dot in a white rim on the button's upper right, clear on light and dark
  // colours alike; it takes no press.
  Object& mark = button.create_child("LookAlike");
  rect(mark, {1, 1}, {-14, -14}, {34, 34});
  image(mark, Color::white(), art::disc());
  Object& dot = mark.create_child("Dot");
  rect(dot, {0.5f, 0.5f}, {0, 0}, {22, 22});
  image(dot, kInk, art::disc());
  return mark;
}

Object& makeAchievementText(Object& background) {
  Object& o = background.create_child("Achievement");
  // Placed at the bucket, near the right edge: it grows and reads leftwards from there.
  rect(o, {0.5f, 0.5f}, {0, 0}, {1040, 140}, {1, 0.5f});
  auto& t = o.add<engine::Text>(
      engine::format(engine::trn("%d colour done!", "%d colours done!", 23), 23), 84);
  t.h_align = engine::HAlign::Right;
  t.font = "fonts/DejaVuSans-Bold";
  t.color = kAccent;
  t.set_enabled(false);  // shown when its rise starts
  return o;
}

BoardPicture buildPicture(Object& root) {
  Object& cameraObject = root.create_child("Camera");
  auto& camera = cameraObject.add<engine::CameraComponent>(kStartOrthographicSize, Color::white());

  Object& board = root.create_child("Board");
  auto& animations = board.add<AnimationManager>();
  auto& view = board.add<CameraHandler>();
  view.set_enabled(false);  // the set-up enables it once the board is sized
  auto& gm = board.add<GameManager>();

  Object& picture = board.create_child("Picture");
  auto& grey = picture.add<engine::SpriteRenderer>();
  // Painted cells cover their grid lines and numbers, which are never redrawn after a paint:
  // the colour layer draws above everything else of the picture.
  grey.sorting_order = 0;
  picture.create_child("ColorLayer").add<engine::SpriteRenderer>().sorting_order = 5;
  picture.create_child("Highlight").add<engine::SpriteRenderer>().sorting_order = 1;
  Object& grid = picture.create_child("Grid");
  auto& gridRenderer = grid.add<engine::GridRenderer>(engine::make_grid_tile(16, 1, kGridLine), 3);
  gridRenderer.color = {1, 1, 1, 0.6f};
  Object& numbers = picture.create_child("Numbers");
  Object& veil = picture.create_child("Veil");
  auto& veilRenderer = veil.add<engine::SpriteRenderer>();
  veilRenderer.sorting_order = 6;
  veil.set_active(false);
  return {camera, animations, view, gm, board, picture, grey, grid, numbers, veilRenderer};
}

Object& buildBackdrop(Object& root) {
  // The UI, drawn above the board: the warm background covers everything but the card.
  Object& ui = root.create_child("UI");
  ui.add<engine::Canvas>();
  Object& backdrop = ui.create_child("Backdrop");
  RectTransform::stretch(backdrop);
  // Bands from the card out to the window's edges, whatever the window's shape: a wide window
  // shows the phone-shaped column in the middle and the background on either side. Each band
  // reaches a little past the window's edges and into its neighbours, so that no column or row
  // of white is left where a band's edge falls between two pixels.
  const float half = kCardSize / 2, over = half + 4, out = 8;
  for (auto [name, anchorMin, anchorMax, offsetMin, offsetMax] :
       {std::tuple{"Top", Vec2{0, 0.5f}, Vec2{1, 1}, Vec2{-out, half}, Vec2{out, out}},
        std::tuple{"Bottom", Vec2{0, 0}, Vec2{1, 0.5f}, Vec2{-out, -out}, Vec2{out, -half}},
        std::tuple{"Left", Vec2{0, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{-out, -over}, Vec2{-half, over}},
        std::tuple{"Right", Vec2{0.5f, 0.5f}, Vec2{1, 0.5f}, Vec2{half, -over}, Vec2{out, over}}}) {
    Object& band = backdrop.create_child(name);
    band.add<RectTransform>(anchorMin, anchorMax, offsetMin, offsetMax);
    // The picture hidden under it takes no press.
    image(band, kBackground, std::nullopt, Presses::Stop);
  }
  return ui;
}

Object& buildTopBar(Object& ui, GameManager& gm) {
  // Back stays in the finished state; the others hide.
  Object& top = ui.create_child("TopIcons");
  rect(top, {0.5f, 1}, {0, -150}, {1080, 200});
  topButton(top, 0, "Back", kArrowLeft, _("back"), [&gm] { gm.back(); });
  topButton(top, 1, "Home", kHome, _("home"), [&gm] { gm.home(); });
  topButton(top, 2, "Preview", kEye, _("preview"), [&gm] { gm.done(true); });
  topButton(top, 3, "ResetView", kSearch, _("reset view"),
            [&gm] { gm.resetButtonClick(kResetSeconds); });
  // Zoom out and in for a pointer without a wheel, under reset view on the percentage's line;
  // a row of their own, so the top row stays the seven buttons.
  Object& zoom = top.create_child("Zoom");
  rect(zoom, {0.5f, 0.5f}, {0, kZoomButtonsY}, {4 * kZoomButtonGap, kZoomButtonSize});
  for (auto [name, glyph, x, steps] : {std::tuple{"ZoomOut", kSearchMinus, -kZoomButtonGap, -1.0f},
                                       std::tuple{"ZoomIn", kSearchPlus, kZoomButtonGap, 1.0f}})
    largerIcon(roundButton(zoom, name, glyph, kInk, {0.5f, 0.5f}, {x, 0}, kZoomButtonSize, "",
                           [&gm, by = steps] { gm.zoomButton(by); }));
  topButton(top, 4, "Share", kShare, _("share"), [&gm] { gm.share(); });
  topButton(top, 5, "Save", kDownload, _("save"), [&gm] { gm.savetoGallery(); });
  return top;
}

Object& buildProgress(Object& ui) {
  Object& progress = ui.create_child("Progress");
  rect(progress, {0.5f, 1}, {0, -300}, {920, 24});
  auto& fillImage = trackAndFill(progress, art::pill(), engine::FillMethod::Horizontal);
  fillImage.set_fill_amount(0);
  auto& percent = label(ui, "Percent", "0 %", 36, kMuted, {0.5f, 1}, {-360, -348}, {200, 48});
  percent.h_align = engine::HAlign::Left;
  percent.object().add<ProgressLabel>(fillImage);
  return fillImage.object();
}

Object& buildBrush(Object& ui) {
  Object& brush = ui.create_child("Brush");
  rect(brush, {1, 1}, {-80, -384}, {96, 96});
  image(brush, Color::white(), art::disc());
  label(brush, "Icon", icon(kBrush), 44, kAccent, {0.5f, 0.5f}, {0, 0}, {96, 96});
  brush.set_active(false);
  return brush;
}

BoardTools buildTools(Object& ui, GameManager& gm) {
  // Between the card and the palette, with their captions.
  Object& middle = ui.create_child("MiddleIcons");
  rect(middle, {0.5f, 0}, {0, 404}, {1080, 100});
  label(middle, "Help", _("hold still, then drag to paint"), 34, kMuted, {0, 0.5f}, {300, 0},
        {520, 60});
  Object& hint = largerIcon(roundButton(middle, "Hint", kLightbulb, kAccent, {1, 0.5f}, {-290, 0},
                                        100, _("hint"), [&gm] { gm.hint(kHintSeconds); }));
  Object& bucket = largerIcon(roundButton(middle, "Bucket", kTint, kAccent, {1, 0.5f}, {-120, 0},
                                          100, _("bucket"), [&gm] { gm.paintbucket(); }));
  const auto badge = [](Object& holder) -> engine::Text& {
    Object& badge = holder.find("Button")->create_child("Badge");
    rect(badge, {1, 1}, {-8, -8}, {40, 40});
    image(badge, kAccent, art::disc());
    return label(badge, "Count", "", 24, Color::white(), {0.5f, 0.5f}, {0, 0}, {40, 40});
  };
  engine::Text& hintCount = badge(hint);
  engine::Text& bucketCount = badge(bucket);
  return {middle, hint, hintCount, bucketCount};
}

Object& buildPalette(Object& ui) {
  // A white card with rounded top corners (the bottom ones lie below the window) that scrolls
  // sideways, one round button per colour.
  Object& palette = ui.create_child("Palette");
  const Vec2 paletteSize{1080, kPaletteHeight + kPaletteTuck};
  rect(palette, {0.5f, 0}, {0, (kPaletteHeight - kPaletteTuck) / 2}, paletteSize);
  image(palette, Color::white(), art::card(paletteSize, 48), Presses::Stop);
  Object& strip = palette.create_child("Strip");
  rect(strip, {0.5f, 0}, {0, kPaletteTuck + 140}, {1080, 200});
  // Clipped to the card: where the window is wider than the card (landscape), buttons
  // scrolled past its edges neither show nor take presses.
  strip.add<engine::RectMask>();
  auto& scroll = strip.add<engine::ScrollView>();
  scroll.horizontal = true;
  scroll.vertical = false;
  scroll.inertia = true;
  scroll.elastic = true;
  Object& list = strip.create_child("Buttons");
  auto& listRect = rect(list, {0, 0.5f}, {0, 0}, {0, 200}, {0, 0.5f});
  list.add<PaletteLayout>();
  scroll.set_content(listRect);
  label(palette, "Hint", _("pick a colour"), 30, kMuted, {0, 1}, {160, -40}, {280, 40});
  return list;
}

Object& buildLookAlikePair(Object& ui) {
  // On the palette card's upper right, across from its "pick a colour": the selected colour,
  // the words, and the colour it looks like, each disc with its number.
  Object* palette = ui.find("Palette");
  Object& pair = (palette ? *palette : ui).create_child("LookAlikePair");
  rect(pair, {1, 1}, {-210, -40}, {340, 60});
  const auto swatch = [&pair](const char* name, float x) {
    Object& disc = pair.create_child(name);
    rect(disc, {0.5f, 0.5f}, {x, 0}, {56, 56});
    image(disc, Color::white(), art::disc());
    Object& outline = disc.create_child("Outline");
    RectTransform::stretch(outline);
    image(outline, {0, 0, 0, 0.12f}, art::ring());
    label(disc, "Number", "", 26, kInk, {0.5f, 0.5f}, {0, 0}, {56, 56}).font =
        "fonts/DejaVuSans-Bold";
  };
  swatch("This", -140);
  label(pair, "Label", _("looks like"), 30, kMuted, {0.5f, 0.5f}, {0, 0}, {200, 40});
  swatch("That", 140);
  pair.set_active(false);
  return pair;
}

Object& buildColorRing(Object& ui) {
  // It rides on the selected button, whose 0.85 scale it undoes so the ring keeps its size
  // while the colour inside shrinks.
  Object& ring = ui.create_child("ColorProgress");
  rect(ring, {0.5f, 0.5f}, {0, 0}, {166, 166});
  auto& ringImage = trackAndFill(ring, art::ring(), engine::FillMethod::Radial);
  ringImage.fill_origin = engine::FillOrigin::Top;
  ring.set_active(false);
  return ring;
}

void buildLastCells(const BoardPicture& picture, Object& ui, const BoardTools& tools) {
  if (Object* hintButton = tools.hint.find("Button"))
    addLastCells(picture.board, picture.picture, ui, kCardSize, *hintButton, picture.gm);
}

FinishedState buildFinishedState(Object& ui, GameManager& gm) {
  // The bottom bar slides in.
  Object& bottom = ui.create_child("BottomIcons");
  rect(bottom, {0.5f, 0}, {0, 200}, {1080, 240});
  // White buttons stand out as on top.
  image(bottom, kBackground, std::nullopt, Presses::Stop);
  // A finished picture is the one people share: share and save stay at hand here too.
  roundButton(bottom, "Gallery", kTh, kInk, {0.5f, 0.5f}, {-400, 16}, 120, _("gallery"),
              [&gm] { gm.back(); });
  roundButton(bottom, "Home", kHome, kInk, {0.5f, 0.5f}, {-200, 16}, 120, _("home"),
              [&gm] { gm.home(); });
  roundButton(bottom, "Share", kShare, kInk, {0.5f, 0.5f}, {0, 16}, 120, _("share"),
              [&gm] { gm.share(); });
  roundButton(bottom, "Save", kDownload, kInk, {0.5f, 0.5f}, {200, 16}, 120, _("save"),
              [&gm] { gm.savetoGallery(); });
  // Above the bar, between it and the card; shown only when a picture is finished.
  Object& next = pillButton(bottom, "NextPicture", _("Next picture"), true, {0.5f, 0.5f}, {0, 196},
                            {440, 100}, [&gm] { gm.nextPicture(); });
  next.set_active(false);
  bottom.set_local_scale({0, 0, 0});

  // The finished moment: a line over the picture that pops in, and confetti thrown over the
  // whole window, above everything (the board throws it; the pieces step themselves).
  Object& finished = ui.create_child("Finished");
  rect(finished, {0.5f, 0.5f}, {0, kCardSize / 2 - 20}, {560, 136});  // on the card's top edge
  image(finished, kAccent, art::card({560, 136}, 68));
  auto& line = label(finished, "Label", _("Finished!"), 76, Color::white(), {0.5f, 0.5f}, {0, 0},
                     {560, 136});
  line.font = kit::kBoldFont;
  auto& pieces = finished.add<engine::Particles>(7);
  pieces.space = engine::Particles::Space::Window;
  pieces.speed_min = 60;
  pieces.speed_max = 170;
  pieces.gravity = 65;
  pieces.life_min = 2.6f;
  pieces.life_max = 3.4f;
  pieces.fade_time = 0.6f;
  pieces.piece_size = {1.7f, 0.95f};
  finished.set_active(false);
  return {bottom, finished, next};
}

Object& buildTimelapse(Object& ui, Object& top, Object& bottom, const BoardServices& services,
                       GameManager& gm) {
  Object& background = ui.create_child("Background");
  RectTransform::stretch(background);
  TimelapseControl* timelapse = &addTimelapse(
      ui, background, {services.makeVideoEncoder, services.makeVideoPlayer, services.sharing});
  timelapse->source = [&gm] { return gm.timelapseSource(); };
  const auto pressTimelapse = [c = timelapse->weak_as(timelapse)] {
    if (c) c->makeTimelapse();
  };
  topButton(top, 6, "Timelapse", kTimelapseGlyph, _("time-lapse"), pressTimelapse);
  roundButton(bottom, "Timelapse", kTimelapseGlyph, kInk, {0.5f, 0.5f}, {400, 16}, 120,
              _("time-lapse"), pressTimelapse);
  return background;
}

Object& buildResumePanel(Object& ui, GameManager& gm) {
  Object& resume = ui.create_child("ResumePanel");
  RectTransform::stretch(resume);
  image(resume, {0, 0, 0, 0.45f}, std::nullopt, Presses::Stop);
  Object& box = resume.create_child("Box");
  rect(box, {0.5f, 0.5f}, {0, 0}, {880, 520});
  box.set_local_scale({0, 0, 0});
  image(box, Color::white(), art::card({880, 520}), Presses::Stop);
  label(box, "Question", _("Continue where you left off?"), 46, kInk, {0.5f, 1}, {0, -150},
        {820, 80})
      .font = kit::kBoldFont;
  Object& yes = box.create_child("Yes");
  rect(yes, {0.5f, 0}, {180, 120}, {320, 112});
  image(yes, kAccent, art::card({320, 112}, 56), Presses::Stop);
  yes.add<engine::Button>().on_click.add([&gm] { gm.yes(); });
  label(yes, "Label", _("Continue"), 44, Color::white(), {0.5f, 0.5f}, {0, 0}, {320, 112}).font =
      kit::kBoldFont;
  Object& no = box.create_child("No");
  rect(no, {0.5f, 0}, {-180, 120}, {320, 112});
  image(no, kTrack, art::card({320, 112}, 56), Presses::Stop);
  no.add<engine::Button>().on_click.add([&gm] { gm.askStartOver(); });
  label(no, "Label", _("Start over"), 44, kInk, {0.5f, 0.5f}, {0, 0}, {320, 112}).font =
      kit::kBoldFont;
  resume.set_active(false);
  return resume;
}

Object& buildAlert(Object& ui) {
  Object& alert = ui.create_child("Alert");
  rect(alert, {0.5f, 0}, {0, 560}, {900, 60});
  alert.add<engine::Text>("", 36).color = kMuted;
  return alert;
}

void buildToast(Object& ui) {
  Object& toastObject = ui.create_child("Toast");
  rect(toastObject, {0.5f, 0}, {0, 620}, {640, 96});
  toastObject.add<engine::CanvasGroup>();
  image(toastObject, {0.15f, 0.15f, 0.17f, 0.9f}, art::pill());
  label(toastObject, "Message", "", 40, Color::white(), {0.5f, 0.5f}, {0, 0}, {640, 96});
  toastObject.add<Toast>().initialize();
}

}  // namespace tessera
