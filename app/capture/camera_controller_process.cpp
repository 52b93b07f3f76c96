// SPDX-License-Identifier: Apache-2.0
// Accepting a preview: the colour and greyscale pictures written as camera picture n, the
// picture appended to the camera list, and the board opened on it.
#include <cstdio>

#include "app/audio/music_manager.h"
#include "app/capture/camera_controller.h"
#include "app/capture/capture_files.h"
#include "app/capture/colour_reduction.h"
#include "app/capture/pixelation.h"
#include "app/catalogue/global_values.h"
#include "app/catalogue/settings.h"
#include "app/catalogue/storage_layout.h"
#include "app/screens/screen_change.h"
#include "engine/core/translate.h"
#include "engine/gfx/sprite.h"
#include "engine/runtime/engine.h"

namespace tessera {

void CameraController::Process() {
  if (MusicManager::musicController) MusicManager::musicController->click();
  // Only a frozen picture can be accepted.
  if (state_ != State::Previewing || textureColors.empty() || !services.storage) return;

  const int32_t p = PictureSize();
  originalTexture = std::make_shared<engine::Texture>(p, p, engine::PixelFormat::RGBA32);
  originalTexture->set_filter(engine::Filter::Point);
  drawColour(textureColors, p, *originalTexture);
  const int colours = colourCount();
  reduceColours(*originalTexture, colours);
  originalTexture->apply();

  // The greyscale picture is the one on screen, or with fewer colours the grey of the reduced
  // picture, so that its cells match the colours to paint.
  auto greyscale = std::make_shared<engine::Texture>(p, p, engine::PixelFormat::RGB24);
  greyscale->set_filter(engine::Filter::Point);
  if (colours > 0)
    drawGreyOf(*originalTexture, *greyscale);
  else
    drawGrey(textureColors, p, *greyscale);
  greyscale->apply();

  const int32_t counter =
      services.preferences ? services.preferences->get_int(prefs::kCounter, prefs::kCounterDefault)
                           : prefs::kCounterDefault;
  const auto n = nextCameraFileNumber(*services.storage, counter);
  if (!n) {
    toast(_("No room for another picture: the picture numbers are used up."));
    return;
  }
  if (auto written = writeCameraPicture(*services.storage, *n, *originalTexture, *greyscale);
      !written) {
    std::fprintf(stderr, "tessera: cannot save camera picture %d: %s\n", int(*n),
                 written.error().message.c_str());
    toast(engine::format(_("The picture could not be saved: %s"), written.error().message.c_str()));
    return;  // still in the preview, nothing changed
  }

  const auto position = static_cast<int32_t>(GlobalValues::cameraList.size());
  GlobalValues::currentModel = position;
  GlobalValues::selectedCameraModelIndex = position;
  GlobalValues::cameraList.push_back(engine::Sprite::whole(greyscale));
  GlobalValues::cameraListTrack.push_back(*n);
  GlobalValues::cameraFacts.resize(GlobalValues::cameraList.size() - 1);
  GlobalValues::cameraFacts.push_back(factsOf(*originalTexture));
  // A counter that cannot be stored still holds for this run, and the next run finds the
  // files, so no picture is overwritten either way.
  if (services.preferences) keepSetting(*services.preferences, prefs::kCounter, *n + 1);

  if (loadScreen)
    loadScreen("Main");
  else
    openScreen(engine(), "Main");
}

}  // namespace tessera
