// SPDX-License-Identifier: Apache-2.0
#include "app/screens/tutorial_panel.h"

#include <string>

#include "app/board/board_art.h"
#include "app/screens/ui_kit.h"
#include "app/screens/video_tutorial.h"
#include "engine/core/translate.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_responder.h"
#include "engine/ui/raw_image.h"

namespace tessera {
namespace {

// Lays out the tutorial panel and gives it the means to make its video player later.
// makeTutorialPanel() makes no player itself: it stores this function as a callback, which
// VideoTutorial runs on the first opening. The parts are placed for a tall window, and a layout
// responder then moves and resizes them to suit the canvas's orientation. tutorialPanelTemplate()
// wraps the same builder with its own copy of the services.
std::unique_ptr<engine::VideoPlayer> openTutorialVideo(const TutorialServices& services) {
  if (!services.makeVideoPlayer) return nullptr;
  auto player = services.makeVideoPlayer();
  if (!player) return nullptr;
  player->set_looping(true);
  const auto file = services.resources ? services.resources->locate(kTutorialVideo) : std::nullopt;
  if (file) (void)player->open(*file);  // a bad file leaves an empty frame; the panel still works
  return player;
}

}  // namespace

engine::Object& makeTutorialPanel(engine::Object& parent, const TutorialServices& services) {
  // The kit's panel: it dims and blocks the screen below, its white card rounded.
  engine::Object& panel = kit::panel(parent, "TutorialPanel", {880, 1200});
  auto& tutorial = panel.add<VideoTutorial>();
  // The services are captured by value, so the caller's struct may go away, but the resources
  // object it points to must still exist when the panel first opens.
  tutorial.openVideo = [services] { return openTutorialVideo(services); };
  engine::Object& card = *panel.child(0);

  kit::label(card, "Title", _("How to colour"), 56, kit::kInk, {0.5f, 1}, {0, -88}, {784, 96})
      .font = kit::kBoldFont;

  engine::Object& video = card.create_child("Video");
  // The clip is a 9:16 recording of the board.
  kit::rect(video, {0.5f, 0.5f}, {0, 24}, {406, 720});
  auto& raw = video.add<engine::RawImage>();
  tutorial.screen = raw.weak_as(&raw);

  engine::Object& close = kit::pillButton(card, "Close", _("Got it"), true, {0.5f, 0}, {0, 96},
                                          {400, 112}, [t = tutorial.weak_as(&tutorial)] {
                                            // The handler holds the component weakly, so a press
                                            // after its destruction does nothing.
                                            if (t) t->closeTutorialPanel();
                                          });
  // A wide window is 1080 units high: a shorter card with a smaller clip fits it.
  panel.add<engine::LayoutResponder>().set([&card, &video, &close](const engine::Canvas& c) {
    // The references captured above point at objects below this panel; destroying one of them
    // alone would leave the responder with a dangling reference.
    const bool wide = c.landscape();
    const engine::Vec2 size = wide ? engine::Vec2{880, 1000} : engine::Vec2{880, 1200};
    card.get<engine::RectTransform>()->set_size(size);
    // The card sprite is made for a given size, so it is replaced together with the rectangle's
    // size.
    card.get<engine::Image>()->sprite = art::card(size);
    card.find("Title")->get<engine::RectTransform>()->set_anchored_position(
        {0, wide ? -70.0f : -88.0f});
    // In the wide card, measured from its centre, the clip spans -290 to 350, the title starts at
    // 382 and the button ends at -364, so nothing overlaps. Changing one of these numbers means
    // checking the others.
    video.get<engine::RectTransform>()->set_anchored_position({0, wide ? 30.0f : 24.0f});
    // Both sizes keep the clip's shape: 640 * 9 / 16 is 360, and 720 * 9 / 16 is 405, here 406.
    video.get<engine::RectTransform>()->set_size(wide ? engine::Vec2{360, 640}
                                                      : engine::Vec2{406, 720});
    close.get<engine::RectTransform>()->set_anchored_position({0, wide ? 80.0f : 96.0f});
  });
  return panel;
}

engine::Template tutorialPanelTemplate(TutorialServices services) {
  return engine::Template(
      [services = std::move(services)](engine::Object& parent) -> engine::Object& {
        return makeTutorialPanel(parent, services);
      });
}

}  // namespace tessera
