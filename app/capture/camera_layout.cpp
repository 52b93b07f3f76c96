// SPDX-License-Identifier: Apache-2.0
// The camera view's objects: the picture card, the two slider rows and the two rows of
// buttons. Nothing here acts; see camera_factory.cpp for the wiring.
#include "app/capture/camera_layout.h"

#include <string>

#include "app/board/board_art.h"
#include "app/screens/ui_kit.h"
#include "engine/core/translate.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_responder.h"

namespace tessera {

using engine::Color;
using engine::Object;
using engine::RectTransform;
using engine::Vec2;

namespace {

constexpr unsigned kRefresh = 0xF021;  // Font Awesome 4.7 "refresh": the other camera
constexpr float kCardSide = 984;
constexpr float kWideCardSide = 720;
constexpr float kCardTop = -24;
// The slider leaves the value on its right room for its widest text ("100 x 100") on one line.
constexpr float kSliderWidth = 420;
constexpr float kValueWidth = 270;

engine::Button* buttonOf(Object& holder) {
  Object* b = holder.find("Button");
  return (b ? b : &holder)->get<engine::Button>();
}

// A slider in the app's look: a pill track, the accent-coloured part up to the value and a
// white knob with a soft shadow. Its own rectangle is taller than the track, so that it is
// easy to catch.
engine::Slider& slider(Object& parent, const std::string& name, Vec2 position) {
  Object& o = parent.create_child(name);
  kit::rect(o, {0.5f, 1}, position, {kSliderWidth, 96});
  kit::image(o, Color::clear(), std::nullopt, kit::Presses::Stop);
  Object& track = o.create_child("Track");
  track.add<RectTransform>(Vec2{0, 0.5f}, Vec2{1, 0.5f}, Vec2{0, -14}, Vec2{0, 14});
  kit::image(track, kit::kTrack, art::pill());
  Object& fill = o.create_child("Fill");
  auto& fillRect =
      fill.add<RectTransform>(Vec2{0, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{0, -14}, Vec2{0, 14});
  kit::image(fill, kit::kAccent, art::pill());
  Object& handle = o.create_child("Handle");
  auto& handleRect = kit::rect(handle, {0.5f, 0.5f}, {0, 0}, {72, 72});
  Object& shade = handle.create_child("Shadow");
  kit::rect(shade, {0.5f, 0.5f}, {0, -4}, {92, 92});
  kit::image(shade, kit::kShadow, art::shadow());
  Object& knob = handle.create_child("Knob");
  RectTransform::stretch(knob);
  kit::image(knob, Color::white(), art::disc());
  auto& s = o.add<engine::Slider>(0.5f);
  s.set_fill(fillRect);
  s.set_handle(handleRect);
  return s;
}

// "Name" on the left, the slider in the middle, its value on the right.
struct SliderRow {
  engine::Slider* slider;
  engine::Text* value;
};
SliderRow sliderRow(Object& parent, const std::string& name, const std::string& caption, float y) {
  Object& row = parent.create_child(name);
  RectTransform::stretch(row);
  // Both texts keep the card's margin from the screen's edges.
  auto& c = kit::label(row, "Caption", caption, 40, kit::kMuted, {0.5f, 1}, {-384, y}, {216, 64});
  c.h_align = engine::HAlign::Left;
  engine::Slider& s = slider(row, "Slider", {0, y});
  auto& v = kit::label(row, "Value", "", 44, kit::kInk, {0.5f, 1}, {492 - kValueWidth / 2, y},
                       {kValueWidth, 64});
  v.font = kit::kBoldFont;
  v.h_align = engine::HAlign::Right;
  return {&s, &v};
}

void place(Object& view, const char* path, Vec2 at) {
  view.find(path)->get<RectTransform>()->set_anchored_position(at);
}

// Portrait stacks the card over the controls; a wide window puts a smaller card on the left
// and the controls in a column on the right.
void layOut(Object& view, bool wide) {
  const float side = wide ? kWideCardSide : kCardSide;
  Object& card = *view.find("Card");
  auto* cardRect = card.get<RectTransform>();
  cardRect->set_anchored_position({wide ? -460.0f : 0.0f, (wide ? -40 : kCardTop) - side / 2});
  cardRect->set_size({side, side});
  card.get<engine::Image>()->sprite = art::card({side, side}, 40);
  card.find("ImageParent/CameraImage")->get<RectTransform>()->set_size({side - 64, side - 64});
  card.find("Message/Text")->get<RectTransform>()->set_size({wide ? 680.0f : 920.0f, 80});
  card.find("Message/Hint")->get<RectTransform>()->set_size({wide ? 680.0f : 900.0f, 60});
  // The controls' column, and the heights of its rows from the view's top.
  const float x = wide ? 440 : 0, below = kCardTop - kCardSide;
  const auto row = [&](const char* name, float y) {
    place(view, (std::string(name) + "/Caption").c_str(), {x - 384, y});
    place(view, (std::string(name) + "/Slider").c_str(), {x, y});
    place(view, (std::string(name) + "/Value").c_str(), {x + 492 - kValueWidth / 2, y});
  };
  row("SizeRow", wide ? -120 : below - 80);
  row("Previewing/ColourRow", wide ? -240 : below - 200);
  const float take = wide ? -330 : below - 300;
  place(view, "Capturing/Take", {x, take});
  place(view, "Capturing/Switch", {x - 320, take});
  place(view, "Capturing/DropHint", {x, wide ? -520 : below - 500});
  const float choose = wide ? -420 : below - 380;
  place(view, "Previewing/Retake", {x - 236, choose});
  place(view, "Previewing/Accept", {x + 236, choose});
}

}  // namespace

CameraLayout buildCameraLayout(Object& view) {
  CameraLayout l;
  // The picture, large and square, on a white card.
  Object& card = view.create_child("Card");
  kit::rect(card, {0.5f, 1}, {0, kCardTop - kCardSide / 2}, {kCardSide, kCardSide});
  kit::image(card, Color::white(), art::card({kCardSide, kCardSide}, 40));
  Object& parent = card.create_child("ImageParent");
  l.imageParent = &RectTransform::stretch(parent, 32);
  Object& image = parent.create_child("CameraImage");
  kit::rect(image, {0.5f, 0.5f}, {0, 0}, {kCardSide - 64, kCardSide - 64});
  l.image = &image.add<engine::RawImage>();
  l.image->raycast_target = false;

  Object& message = card.create_child("Message");
  RectTransform::stretch(message);
  kit::label(message, "Icon", kit::icon(kit::glyph::kCamera), 150, kit::kTrack, {0.5f, 0.5f},
             {0, 110}, {300, 200});
  auto& line = kit::label(message, "Text", "", 38, kit::kInk, {0.5f, 0.5f}, {0, -70}, {920, 80});
  line.font = kit::kBoldFont;
  kit::label(message, "Hint", _("JPEG, PNG or WebP"), 36, kit::kMuted, {0.5f, 0.5f}, {0, -150},
             {900, 60});
  message.set_active(false);
  l.message = &message;
  l.messageText = &line;

  const float below = kCardTop - kCardSide;  // the card's lower edge
  const SliderRow size = sliderRow(view, "SizeRow", C_("picture", "Size"), below - 80);
  l.sizeSlider = size.slider;
  l.sizeText = size.value;

  // While the camera runs: take the picture, or turn to the other camera.
  Object& capturing = view.create_child("Capturing");
  RectTransform::stretch(capturing);
  Object& take = kit::roundButton(capturing, "Take", kit::glyph::kCamera, Color::white(), {0.5f, 1},
                                  {0, below - 300}, 176, _("take"), {});
  take.find("Button")->get<engine::Image>()->color = kit::kAccent;
  l.takeHolder = &take;
  l.take = buttonOf(take);
  Object& other = kit::roundButton(capturing, "Switch", kRefresh, kit::kInk, {0.5f, 1},
                                   {-320, below - 300}, 120, _("switch camera"), {});
  other.set_active(false);
  l.switchCamera = &other;
  l.switchButton = buttonOf(other);
  kit::label(capturing, "DropHint", _("You can also drop a photo on the window"), 34, kit::kMuted,
             {0.5f, 1}, {0, below - 500}, {900, 80});  // room for a second line
  l.capturing = &capturing;

  // The frozen picture: how many colours, then retake or accept.
  Object& previewing = view.create_child("Previewing");
  RectTransform::stretch(previewing);
  const SliderRow colours = sliderRow(previewing, "ColourRow", _("Colours"), below - 200);
  l.colourSlider = colours.slider;
  l.colourSlider->set_value_without_notify(0);
  l.colourText = colours.value;
  l.retake = buttonOf(kit::pillButton(previewing, "Retake", _("Retake"), false, {0.5f, 1},
                                      {-236, below - 380}, {420, 120}, {}));
  l.accept = buttonOf(kit::pillButton(previewing, "Accept", _("Colour it"), true, {0.5f, 1},
                                      {236, below - 380}, {420, 120}, {}));
  previewing.set_active(false);
  l.previewing = &previewing;
  view.add<engine::LayoutResponder>().set(
      [&view](const engine::Canvas& c) { layOut(view, c.landscape()); });
  return l;
}

}  // namespace tessera
