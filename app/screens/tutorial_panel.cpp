/*
 * Builds the tutorial panel's object tree and wires it to a VideoTutorial on the panel's root. The
 * video player is not made here: a closure handed to the component makes it on demand. The raw
 * image that shows the video and the close button's handler are linked through weak handles. The
 * root is deactivated last, once the whole tree exists.
 */
#include "app/screens/tutorial_panel.h"

#include <string>

#include "app/screens/video_tutorial.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tessera {
namespace {

using engine::Vec2;

// Returns null only when there is no factory or the factory yields nothing. When the clip is not
// located, the caller still gets a player, with nothing opened on it.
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
  engine::Object& panel = parent.create_child("TutorialPanel");
  engine::RectTransform::stretch(panel);
  panel.add<engine::Image>().color = {0, 0, 0, 0.55f};  // dims and blocks the screen below
  auto& tutorial = panel.add<VideoTutorial>();
  // The services are captured by value because the closure runs after this call has returned. The
  // Resources object is held only by pointer, so it must still exist when the closure runs.
  tutorial.openVideo = [services] { return openTutorialVideo(services); };

  engine::Object& card = panel.create_child("Content");
  card.add<engine::RectTransform>(Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{-440, -600},
                                  Vec2{440, 600});
  card.add<engine::Image>().color = engine::Color::white();
  card.set_local_scale({0, 0, 0});

  engine::Object& heading = card.create_child("Title");
  heading.add<engine::RectTransform>(Vec2{0, 1}, Vec2{1, 1}, Vec2{48, -136}, Vec2{-48, -40});
  auto& headingText = heading.add<engine::Text>(std::string("How to colour"), 56.0f);
  headingText.color = {0.2f, 0.18f, 0.16f, 1};

  // The frame is 406 x 720 units, which keeps 9:16 (720 * 9 / 16 = 405). Raised 24 units from the
  // card's centre, it leaves 112 units above the close button and 80 below the title.
  engine::Object& video = card.create_child("Video");
  // The clip is a 9:16 recording of the board.
  video.add<engine::RectTransform>(Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{-203, -360 + 24},
                                   Vec2{203, 360 + 24});
  auto& raw = video.add<engine::RawImage>();
  tutorial.screen = raw.weak_as(&raw);

  engine::Object& close = card.create_child("Close");
  close.add<engine::RectTransform>(Vec2{0.5f, 0}, Vec2{0.5f, 0}, Vec2{-200, 40}, Vec2{200, 152});
  close.add<engine::Image>().color = {0.35f, 0.55f, 0.93f, 1};  // the app's accent colour
  close.add<engine::Button>().on_click.add([t = tutorial.weak_as(&tutorial)] {
    if (t) t->closeTutorialPanel();
  });
  engine::Object& label = close.create_child("Label");
  engine::RectTransform::stretch(label);
  auto& labelText = label.add<engine::Text>(std::string("Got it"), 48.0f);
  labelText.color = engine::Color::white();

  panel.set_active(false);
  return panel;
}

// The template owns its copy of the services, so it can build panels after the caller's copy is
// gone.
engine::Template tutorialPanelTemplate(TutorialServices services) {
  return engine::Template(
      [services = std::move(services)](engine::Object& parent) -> engine::Object& {
        return makeTutorialPanel(parent, services);
      });
}

}  // namespace tessera
