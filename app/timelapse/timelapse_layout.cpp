// SPDX-License-Identifier: Apache-2.0
#include "app/timelapse/timelapse_layout.h"

#include <memory>

#include "app/board/board_art.h"
#include "app/board/kept_layout.h"
#include "app/screens/ui_kit.h"
#include "app/screens/video_tutorial.h"
#include "engine/core/translate.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_responder.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"

namespace tessera {

using engine::Object;
using engine::Vec2;

namespace {

// A landscape canvas is lower than the portrait card: the video on the card's left, the title
// and the buttons beside it.
void layOutPlayer(Object& card, const engine::Canvas& canvas, KeptLayout& kept) {
  if (!canvas.landscape()) {
    // Portrait is the arrangement addTimelapse builds, so nothing is placed here, only put back.
    kept.restore();
    return;
  }
  const Vec2 size{1480, 880};
  kept.keep(card).set_size(size);
  if (auto* image = card.get<engine::Image>()) image->sprite = art::card(size);
  // With centred pivots the video spans x from -680 to 80 and the title from 120 to 680, which
  // leaves 40 units between the columns.
  const struct {
    const char* name;
    Vec2 anchor, at, size;
  } places[] = {{"Video", {0.5f, 0.5f}, {-300, 0}, {760, 760}},
                {"Title", {0.5f, 1}, {400, -140}, {560, 80}},
                {"Share", {0.5f, 0.5f}, {400, 0}, {340, 112}},
                {"Close", {0.5f, 0.5f}, {400, -160}, {340, 112}}};
  // The names are those addTimelapse gives the card's children; one renamed there would be skipped
  // here and keep its portrait place.
  for (const auto& p : places)
    if (Object* o = card.find(p.name); o && o->get<engine::RectTransform>()) {
      auto& r = kept.keep(*o);
      r.set_anchors(p.anchor, p.anchor);
      r.set_size(p.size);
      r.set_anchored_position(p.at);
    }
}

}  // namespace

// Finds the panel by the name addTimelapse gives it, and answers null while it is inactive or when
// there is no parent.
engine::Object* shownTimelapsePanel(engine::Object* panelParent) {
  engine::Object* panel = panelParent ? panelParent->find("TimelapsePanel") : nullptr;
  return panel && panel->active_self() ? panel : nullptr;
}

// The caller still has to set `source` on the returned control: without it a press of the button
// starts no render.
TimelapseControl& addTimelapse(Object& ui, Object& panelParent, const TimelapseServices& services) {
  Object& root = ui.create_child("Timelapse");
  engine::RectTransform::stretch(root);
  auto& control = root.add<TimelapseControl>();
  control.services = services;

  // The bar: a pill over the overall progress, filling as frames are encoded; above the card,
  // so that it never covers "Finished!" on the card's top edge.
  Object& progress = root.create_child("Progress");
  kit::rect(progress, {0.5f, 1}, {0, -300}, {600, 56});
  kit::image(progress, engine::Color::white(), art::pill());
  Object& track = progress.create_child("Track");
  kit::rect(track, {0.5f, 0.5f}, {0, -14}, {540, 12});
  control.progressFill = &kit::trackAndFill(track, art::pill(), engine::FillMethod::Horizontal);
  control.progressFill->set_fill_amount(0);
  control.progressLabel = &kit::label(progress, "Label", engine::format(_("Time-lapse %d %%"), 0),
                                      28, kit::kInk, {0.5f, 0.5f}, {0, 8}, {540, 36});
  control.progress = &progress;
  // Hidden until showProgress turns it on; finished() hides it again.
  progress.set_active(false);

  // The player: the square video on a card, looping, with Share and Close.
  Object& panel = kit::panel(panelParent, "TimelapsePanel", {880, 1160});
  // On the panel itself and not on the card, because openPanel and closePanel look it up there.
  panel.add<VideoTutorial>();
  // Relies on kit::panel making the card its first child.
  Object& card = *panel.child(0);
  kit::label(card, "Title", _("Time-lapse"), 56, kit::kInk, {0.5f, 1}, {0, -88}, {800, 80});
  Object& video = card.create_child("Video");
  kit::rect(video, {0.5f, 0.5f}, {0, 20}, {800, 800});
  control.screen = &video.add<engine::RawImage>();
  // The buttons live under panelParent and the control under ui, so the control may go first. The
  // weak handle then makes a press do nothing.
  kit::pillButton(card, "Share", _("Share"), true, {0.5f, 0}, {190, 100}, {340, 112},
                  [c = control.weak_as(&control)] {
                    if (c) c->shareVideo();
                  });
  kit::pillButton(card, "Close", _("Close"), false, {0.5f, 0}, {-190, 100}, {340, 112},
                  [c = control.weak_as(&control)] {
                    if (c) c->closePanel();
                  });
  // The KeptLayout lives in the callback, so what one call keeps is there for a later call to
  // restore. The card sits under the panel that carries this responder, hence the plain reference.
  panel.add<engine::LayoutResponder>().set(
      [&card, kept = std::make_shared<KeptLayout>()](const engine::Canvas& canvas) {
        layOutPlayer(card, canvas, *kept);
      });
  control.panel = &panel;
  return control;
}

}  // namespace tessera
