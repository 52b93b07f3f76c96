// SPDX-License-Identifier: Apache-2.0
// The share sheet's objects: a dimmed backdrop that closes the sheet when pressed and a white
// card rising from the bottom edge with the picture, its subject and text, the three actions
// and a cancel button.
#include "app/share/share_layout.h"

#include "app/board/board_art.h"
#include "app/screens/ui_kit.h"
#include "app/share/share_sheet.h"
#include "engine/core/translate.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_responder.h"

namespace tessera {
namespace {

using engine::Object;
using engine::Vec2;
using namespace kit::glyph;

constexpr Vec2 kCardSize{1080, 1240};
constexpr Vec2 kWideCardSize{1480, 960};
// The card reaches this far below the window's edge, hiding its lower rounded corners.
constexpr float kTuck = 48;
constexpr float kPictureSide = 400;

void addActions(Object& card, ShareSheet& sheet) {
  const struct {
    engine::ShareAction action;
    const char* name;
    const char* label;
    unsigned glyph;
  } actions[] = {
      {engine::ShareAction::Email, "Email", N_("Email"), kEnvelope},
      {engine::ShareAction::CopyImage, "CopyImage", N_("Copy image"), kCopy},
      {engine::ShareAction::ShowInFolder, "ShowInFolder", N_("Show in folder"), kFolderOpen}};
  Object& row = card.create_child("Actions");
  kit::rect(row, {0.5f, 1}, {0, -770}, {1080, 240});
  float x = -320;
  for (const auto& a : actions) {
    Object& holder = kit::roundButton(row, a.name, a.glyph, kit::kInk, {0.5f, 0.5f}, {x, 30}, 136,
                                      engine::tr(a.label),
                                      [&sheet, action = a.action] { sheet.choose(action); });
    Object& button = *holder.find("Button");
    ShareSheet::Action control;
    control.action = a.action;
    control.label = a.label;
    control.button = button.get<engine::Button>();
    control.face = button.get<engine::Image>();
    control.glyph = button.find("Icon")->get<engine::Text>();
    control.caption = holder.find("Caption")->get<engine::Text>();
    auto& reason =
        kit::label(holder, "Reason", "", 28, kit::kMuted, {0.5f, 0}, {0, -117}, {300, 114});
    reason.v_align = engine::VAlign::Top;
    control.reason = &reason;
    sheet.actions.push_back(control);
    x += 320;
  }
}

// Portrait: the card spans the window's width, the actions in a row above Cancel. A wide window
// is 1080 units high: a wider, lower card with the actions in a row under the picture and
// Cancel on their right.
void layOut(Object& card, bool wide) {
  const Vec2 size = wide ? kWideCardSize : kCardSize;
  card.get<engine::RectTransform>()->set_size(size);
  card.get<engine::Image>()->sprite = art::card(size, 56);
  card.find("Actions")->get<engine::RectTransform>()->set_anchored_position(
      {wide ? -200.0f : 0.0f, wide ? -700.0f : -770.0f});
  for (const auto& holder : card.find("Actions")->children()) {
    Object& reason = *holder->find("Reason");
    reason.get<engine::Text>()->font_size = wide ? 32 : 28;  // two lines of it at most
    reason.get<engine::RectTransform>()->set_size(wide ? Vec2{300, 84} : Vec2{300, 72});
  }
  auto* cancel = card.find("Cancel")->get<engine::RectTransform>();
  const Vec2 corner{wide ? 1.0f : 0.5f, 0};
  cancel->set_anchors(corner, corner);
  cancel->set_anchored_position({wide ? -240.0f : 0.0f, kTuck + 110});
  cancel->set_size(wide ? Vec2{360, 120} : Vec2{560, 120});
}

}  // namespace

ShareUpdated& addSharing(Object& canvas, const ShareServices& services) {
  Object& sheetObject = canvas.create_child("ShareSheet");
  engine::RectTransform::stretch(sheetObject);
  auto& sheet = sheetObject.add<ShareSheet>();
  sheet.service = services.share;
  sheet.storage = services.storage;

  Object& panel = sheetObject.create_child("Panel");
  engine::RectTransform::stretch(panel);
  sheet.panel = &panel;
  // A sibling of the card, not its parent: a press on the card (or on an action that is off)
  // must not reach the backdrop's button.
  Object& backdrop = panel.create_child("Backdrop");
  engine::RectTransform::stretch(backdrop);
  kit::image(backdrop, kit::kDim, std::nullopt, kit::Presses::Stop);
  backdrop.add<engine::Button>().on_click.add([&sheet] { sheet.close(); });

  Object& card = panel.create_child("Card");
  sheet.cardRestY = -kTuck;
  kit::rect(card, {0.5f, 0}, {0, sheet.cardRestY}, kCardSize, {0.5f, 0});
  kit::image(card, engine::Color::white(), art::card(kCardSize, 56), kit::Presses::Stop);
  sheet.card = &card;

  Object& handle = card.create_child("Handle");
  kit::rect(handle, {0.5f, 1}, {0, -36}, {120, 12});
  kit::image(handle, kit::kTrack, art::pill());
  kit::label(card, "Title", _("Share"), 48, kit::kMuted, {0.5f, 1}, {0, -96}, {600, 64});

  Object& frame = card.create_child("Frame");
  kit::rect(frame, {0, 1}, {80 + kPictureSide / 2, -160 - kPictureSide / 2},
            {kPictureSide, kPictureSide});
  kit::image(frame, kit::kBackground, art::card({kPictureSide, kPictureSide}, 24));
  Object& picture = frame.create_child("Picture");
  engine::RectTransform::stretch(picture, 24);
  sheet.picture = &kit::image(picture, kit::kTrack);

  auto& subject = kit::label(card, "Subject", "", 52, kit::kInk, {0, 1}, {780, -200}, {520, 72});
  subject.font = kit::kBoldFont;
  subject.h_align = engine::HAlign::Left;
  sheet.subject = &subject;
  auto& text = kit::label(card, "Text", "", 36, kit::kMuted, {0, 1}, {780, -360}, {520, 220});
  text.h_align = engine::HAlign::Left;
  text.v_align = engine::VAlign::Top;
  sheet.message = &text;
  sheet.messageLineChars = 26;  // DejaVu Sans at 36 units in 520: about 27 characters

  Object& original =
      kit::pillButton(card, "SaveOriginal", _("Save original size"), false, {0, 1}, {780, -516},
                      {480, 88}, [&sheet] { sheet.chooseSaveOriginal(); });
  original.find("Label")->get<engine::Text>()->font_size = 36;
  original.set_active(false);
  sheet.saveOriginal = &original;

  addActions(card, sheet);
  kit::pillButton(card, "Cancel", _("Cancel"), false, {0.5f, 0}, {0, kTuck + 110}, {560, 120},
                  [&sheet] { sheet.close(); });
  card.add<engine::LayoutResponder>().set(
      [&card](const engine::Canvas& c) { layOut(card, c.landscape()); });
  panel.set_active(false);

  Object& sharingObject = canvas.create_child("Sharing");
  auto& sharing = sharingObject.add<ShareUpdated>();
  sharing.services = services;
  sharing.sheet = &sheet;
  return sharing;
}

}  // namespace tessera
