// SPDX-License-Identifier: Apache-2.0
#include "app/capture/unavailable_camera.h"

#include "app/screens/ui_kit.h"
#include "engine/core/translate.h"
#include "engine/ui/rect_transform.h"

namespace tessera {

// There is nothing to capture: the view opens and says so, the state stays None.
void UnavailableCamera::StartCapturing() {
  // canvas is null until makeUnavailableCamera sets it; without a view the call does nothing.
  if (canvas) canvas->set_active(true);
}

// Meant to run once per view: nothing here looks for an existing card before creating one.
CameraControl& makeUnavailableCamera(engine::Object& host, engine::Object& view) {
  engine::Object& card = view.create_child("Unavailable");
  kit::rect(card, {0.5f, 0.5f}, {0, 80}, {880, 520});
  kit::image(card, engine::Color::white(), std::nullopt, kit::Presses::Stop);
  kit::label(card, "Icon", kit::icon(kit::glyph::kCamera), 120, kit::kMuted, {0.5f, 1}, {0, -130},
             {200, 160});
  auto& message = kit::label(card, "Message", _("Taking pictures is not available yet"), 46,
                             kit::kInk, {0.5f, 0.5f}, {0, -40}, {800, 80});
  message.font = kit::kBoldFont;
  kit::label(card, "Hint", _("Press back to return"), 36, kit::kMuted, {0.5f, 0}, {0, 90},
             {800, 60});

  auto& camera = host.add<UnavailableCamera>();
  // A plain pointer to the caller's object: view has to stay alive for as long as StartCapturing
  // may be called.
  camera.canvas = &view;
  return camera;
}

}  // namespace tessera
