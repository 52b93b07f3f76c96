// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/gfx/color.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

// The building blocks every screen's layout is made of, so that all screens share one look:
// a warm light background, round white buttons with a soft shadow and Font Awesome icons, one
// accent colour, DejaVu Sans. Sizes are reference units of the 1080 x 1920 canvas.
namespace tessera::kit {

inline const engine::Color kBackground{0.961f, 0.949f, 0.929f, 1};
inline const engine::Color kInk{0.20f, 0.22f, 0.25f, 1};
inline const engine::Color kMuted{0.45f, 0.45f, 0.47f, 1};
inline const engine::Color kAccent{0.35f, 0.55f, 0.93f, 1};
inline const engine::Color kTrack{0.88f, 0.87f, 0.85f, 1};
inline const engine::Color kShadow{0, 0, 0, 0.22f};
inline const engine::Color kDim{0, 0, 0, 0.45f};  // behind a panel

inline constexpr const char* kBoldFont = "fonts/DejaVuSans-Bold";

// Font Awesome 4.7 code points used by the screens.
namespace glyph {
inline constexpr unsigned kArrowLeft = 0xF060, kHome = 0xF015, kEye = 0xF06E, kSearch = 0xF002,
                          kLightbulb = 0xF0EB, kTint = 0xF043, kBrush = 0xF1FC, kTh = 0xF00A,
                          kPlay = 0xF04B, kCamera = 0xF030, kCog = 0xF013, kQuestion = 0xF128,
                          kThumbsUp = 0xF164, kStar = 0xF005, kShare = 0xF1E0, kTrash = 0xF1F8,
                          kTimes = 0xF00D, kMusic = 0xF001, kVolume = 0xF028, kCheck = 0xF00C,
                          kEnvelope = 0xF0E0, kCopy = 0xF0C5, kFolderOpen = 0xF07C,
                          kDownload = 0xF019, kSearchPlus = 0xF00E, kSearchMinus = 0xF010,
                          kStarHalf = 0xF123, kGlobe = 0xF0AC;
}  // namespace glyph

// A Font Awesome glyph as UTF-8 (code points of the Basic Multilingual Plane).
std::string icon(unsigned codePoint);

// A fixed-size element at `position` from the anchor point `anchor` of its parent.
engine::RectTransform& rect(engine::Object& o, engine::Vec2 anchor, engine::Vec2 position,
                            engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f});

// Whether an image stops a press (so that nothing under it takes it) or lets it through.
enum class Presses { PassThrough, Stop };

// An image in a colour (and sprite).
engine::Image& image(engine::Object& o, engine::Color c,
                     std::optional<engine::Sprite> sprite = std::nullopt,
                     Presses presses = Presses::PassThrough);

// A text element on a new child `name` of `parent`.
engine::Text& label(engine::Object& parent, const std::string& name, const std::string& text,
                    float size, engine::Color c, engine::Vec2 anchor, engine::Vec2 position,
                    engine::Vec2 box);

// A progress indicator on `holder`: the shape in the track colour, and over it a child "Fill"
// with the same shape in the accent colour, filled by the returned image's amount.
engine::Image& trackAndFill(engine::Object& holder, engine::Sprite shape,
                            engine::FillMethod method);

// A round white button with a soft shadow and an icon, and a caption below it when given.
// The pressable part is the child "Button" of the returned holder.
engine::Object& roundButton(engine::Object& parent, const std::string& name, unsigned glyph,
                            engine::Color glyphColor, engine::Vec2 anchor, engine::Vec2 position,
                            float size, const std::string& caption, std::function<void()> onClick);

// A rounded bar button with a text: filled in the accent colour (`primary`) or in the track
// colour. The returned object carries the button.
engine::Object& pillButton(engine::Object& parent, const std::string& name, const std::string& text,
                           bool primary, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size, std::function<void()> onClick);

// An on/off switch of 160 x 88 units: a pill that turns accent-coloured with its knob on the
// right while on. Starts off.
engine::Toggle& switchToggle(engine::Object& parent, const std::string& name, engine::Vec2 anchor,
                             engine::Vec2 position);

// A thin scroll bar "ScrollBar" for `view` along the right edge of `parent`, with a rounded
// thumb "Thumb" that can be dragged; `top` and `bottom` keep it clear of bars above and below.
engine::ScrollBar& scrollBar(engine::Object& parent, engine::ScrollView& view, float top = 16,
                             float bottom = 16);

// The frame of a plain UI screen: a camera that clears to the background colour and a canvas
// "Canvas" with the backdrop. Returns the canvas.
engine::Object& screenCanvas(engine::Object& root);

// A full-screen panel that dims and blocks what is behind it, hidden, with its content card
// (child 0, "Content", at scale 0 until the panel opens) of `size`: a white rounded card.
// Returns the panel; the card is panel.child(0).
engine::Object& panel(engine::Object& parent, const std::string& name, engine::Vec2 size);

}  // namespace tessera::kit
