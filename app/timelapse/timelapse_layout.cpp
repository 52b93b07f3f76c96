// SPDX-License-Identifier: Apache-2.0
#include "app/timelapse/timelapse_layout.h"

#include "app/board/board_art.h"
#include "app/screens/ui_kit.h"
#include "app/screens/video_tutorial.h"
#include "engine/core/translate.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"

namespace tessera {

using engine::Object;
using engine::Vec2;

engine::Object* shownTimelapsePanel(engine::Object* panelParent) {
  engine::Object* panel = panelParent ? panelParent->find("TimelapsePanel") : nullptr;
  return panel && panel->active_self() ? panel : nullptr;
}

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
  progress.set_active(false);

  // The player: the square video on a card, looping, with Share and Close.
  Object& panel = kit::panel(panelParent, "TimelapsePanel", {880, 1160});
  panel.add<VideoTutorial>();
  Object& card = *panel.child(0);
  kit::label(card, "Title", _("Time-lapse"), 56, kit::kInk, {0.5f, 1}, {0, -88}, {800, 80});
  Object& video = card.create_child("Video");
  kit::rect(video, {0.5f, 0.5f}, {0, 20}, {800, 800});
  control.screen = &video.add<engine::RawImage>();
  kit::pillButton(card, "Share", _("Share"), true, {0.5f, 0}, {190, 100}, {340, 112},
                  [c = control.weak_as(&control)] {
                    if (c) c->shareVideo();
                  });
  kit::pillButton(card, "Close", _("Close"), false, {0.5f, 0}, {-190, 100}, {340, 112},
                  [c = control.weak_as(&control)] {
                    if (c) c->closePanel();
                  });
  control.panel = &panel;
  return control;
}

}  // namespace tessera
