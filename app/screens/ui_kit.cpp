// SPDX-License-Identifier: Apache-2.0
#include "app/screens/ui_kit.h"

#include "app/board/board_art.h"
#include "engine/gfx/camera_component.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace tessera::kit {

using engine::Color;
using engine::Object;
using engine::RectTransform;
using engine::Vec2;

namespace {

// Shows a switch's state: the track's colour and the knob's side follow the toggle.
class SwitchLook final : public engine::Component {
 public:
  // The three parts are held weakly, as each can be destroyed before this component; update()
  // skips whichever is gone.
  SwitchLook(engine::Toggle& toggle, engine::Image& track, RectTransform& knob)
      : toggle_(toggle.weak_as(&toggle)),
        track_(track.weak_as(&track)),
        knob_(knob.weak_as(&knob)) {}

 protected:
  // Reads the toggle's state on each update instead of listening for changes, so a value set by
  // code shows just like one set by a press.
  void update() override {
    const engine::Toggle* t = toggle_.get();
    if (!t) return;
    if (auto* track = track_.get()) track->color = t->is_on() ? kAccent : kTrack;
    // The knob is 72 wide, so at 36 from the centre its outer edge is at 72, which leaves 8 units
    // to the end of the 160-wide track.
    if (auto* knob = knob_.get()) knob->set_anchored_position({t->is_on() ? 36.0f : -36.0f, 0});
  }

 private:
  engine::Weak<engine::Toggle> toggle_;
  engine::Weak<engine::Image> track_;
  engine::Weak<RectTransform> knob_;
};

}  // namespace

// Writes the three-byte UTF-8 form whatever the value, so it is right only from 0x0800 to 0xFFFF,
// surrogates excepted. For example kHome, 0xF015, becomes EF 80 95.
std::string icon(unsigned cp) {
  std::string s;
  s += static_cast<char>(0xE0 | (cp >> 12));
  s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  s += static_cast<char>(0x80 | (cp & 0x3F));
  return s;
}

// Both anchors are the same point, so the element keeps its size when the parent's changes. With
// the default pivot, position is where the element's centre goes.
RectTransform& rect(Object& o, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
  auto& r = o.add<RectTransform>(anchor, anchor, Vec2{0, 0}, Vec2{0, 0}, pivot);
  r.set_size(size);
  r.set_anchored_position(position);
  return r;
}

engine::Image& image(Object& o, Color c, std::optional<engine::Sprite> sprite, Presses presses) {
  auto& img = o.add<engine::Image>(std::move(sprite), c);
  img.raycast_target = presses == Presses::Stop;
  return img;
}

engine::Text& label(Object& parent, const std::string& name, const std::string& text, float size,
                    Color c, Vec2 anchor, Vec2 position, Vec2 box) {
  Object& o = parent.create_child(name);
  rect(o, anchor, position, box);
  auto& t = o.add<engine::Text>(text, size);
  t.color = c;
  return t;
}

engine::Image& trackAndFill(Object& holder, engine::Sprite shape, engine::FillMethod method) {
  // The sprite is copied here because the fill needs it again; only that last use moves it.
  image(holder, kTrack, shape);
  Object& fill = holder.create_child("Fill");
  RectTransform::stretch(fill);
  auto& fillImage = image(fill, kAccent, std::move(shape));
  // The fill covers the whole holder, and the caller shows progress through the returned image's
  // amount, not by resizing it.
  fillImage.type = engine::ImageType::Filled;
  fillImage.fill_method = method;
  return fillImage;
}

Object& roundButton(Object& parent, const std::string& name, unsigned glyph, Color glyphColor,
                    Vec2 anchor, Vec2 position, float size, const std::string& caption,
                    std::function<void()> onClick) {
  Object& holder = parent.create_child(name);
  rect(holder, anchor, position, {size, size});
  // Later children lie over earlier ones, so the shadow has to be created before the disc.
  Object& shade = holder.create_child("Shadow");
  // For a size of 100 the shadow is 125 across and 6 lower, so it reaches 12.5 past the disc at
  // the sides, 18.5 below and 6.5 above.
  rect(shade, {0.5f, 0.5f}, {0, -6}, {size * 1.25f, size * 1.25f});
  image(shade, kShadow, art::shadow());
  Object& button = holder.create_child("Button");
  RectTransform::stretch(button);
  // Only the disc is told to stop presses, and it shares its object with the Button component; the
  // shadow image lets them through.
  image(button, Color::white(), art::disc(), Presses::Stop);
  button.add<engine::Button>().on_click.add(std::move(onClick));
  label(button, "Icon", icon(glyph), size * 0.38f, glyphColor, {0.5f, 0.5f}, {0, 0}, {size, size});
  // The caption's box is centred 32 below the holder's bottom edge and is 76 high, so it reaches
  // from 6 above that edge to 70 below it. Leave that room when placing something underneath.
  if (!caption.empty())
    // Room for a second line, where a translation needs one at its smallest size.
    label(holder, "Caption", caption, 34, kMuted, {0.5f, 0}, {0, -32}, {size * 2, 76});
  return holder;
}

Object& pillButton(Object& parent, const std::string& name, const std::string& text, bool primary,
                   Vec2 anchor, Vec2 position, Vec2 size, std::function<void()> onClick) {
  Object& button = parent.create_child(name);
  rect(button, anchor, position, size);
  // Half the height as the corner radius makes the ends semicircles: 56 for a button 112 high.
  image(button, primary ? kAccent : kTrack, art::card(size, size.y / 2), Presses::Stop);
  button.add<engine::Button>().on_click.add(std::move(onClick));
  auto& t =
      label(button, "Label", text, 44, primary ? Color::white() : kInk, {0.5f, 0.5f}, {0, 0}, size);
  t.font = kBoldFont;
  return button;
}

engine::ScrollBar& scrollBar(Object& parent, engine::ScrollView& view, float top, float bottom) {
  Object& bar = parent.create_child("ScrollBar");
  // Anchored to the whole right edge, 36 wide and 4 away from it. Offsets count upwards, so the
  // top margin is negated.
  bar.add<RectTransform>(Vec2{1, 0}, Vec2{1, 1}, Vec2{-40, bottom}, Vec2{-4, -top});
  Object& thumb = bar.create_child("Thumb");
  // Insets of 12 on both sides leave a thumb 12 wide inside the 36-wide bar.
  auto& thumbRect = thumb.add<RectTransform>(Vec2{0, 0}, Vec2{1, 1}, Vec2{12, 0}, Vec2{-12, 0});
  image(thumb, Color{kMuted.r, kMuted.g, kMuted.b, 0.55f}, art::pill());
  auto& scroll = bar.add<engine::ScrollBar>();
  scroll.set_thumb(thumbRect);
  scroll.set_view(view);
  return scroll;
}

engine::Toggle& switchToggle(Object& parent, const std::string& name, Vec2 anchor, Vec2 position) {
  Object& o = parent.create_child(name);
  rect(o, anchor, position, {160, 88});
  auto& track = image(o, kTrack, art::card({160, 88}, 44), Presses::Stop);
  Object& knob = o.create_child("Knob");
  auto& knobRect = rect(knob, {0.5f, 0.5f}, {-36, 0}, {72, 72});
  image(knob, Color::white(), art::disc());
  // The initial off state matches the track colour and the knob's place at -36 set above, so the
  // switch looks right before SwitchLook first updates.
  auto& toggle = o.add<engine::Toggle>(false);
  o.add<SwitchLook>(toggle, track, knobRect);
  return toggle;
}

Object& screenCanvas(Object& root) {
  root.create_child("Camera").add<engine::CameraComponent>(5.0f, kBackground);
  Object& canvas = root.create_child("Canvas");
  canvas.add<engine::Canvas>();
  // Being the canvas's first child keeps the backdrop under everything a screen adds later.
  Object& backdrop = canvas.create_child("Backdrop");
  RectTransform::stretch(backdrop);
  image(backdrop, kBackground);
  return canvas;
}

Object& panel(Object& parent, const std::string& name, Vec2 size) {
  Object& p = parent.create_child(name);
  RectTransform::stretch(p);
  image(p, kDim, std::nullopt, Presses::Stop);
  // Callers reach the card as child(0), so nothing may be created on the panel before it.
  Object& card = p.create_child("Content");
  rect(card, {0.5f, 0.5f}, {0, 0}, size);
  image(card, Color::white(), art::card(size), Presses::Stop);
  // Activating the panel alone shows just the dimming; whoever opens it must also scale the card
  // up.
  card.set_local_scale({0, 0, 0});
  p.set_active(false);
  return p;
}

}  // namespace tessera::kit
