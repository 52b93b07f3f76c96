// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <string>

#include "engine/services/local_clock.h"
#include "engine/services/permissions.h"
#include "engine/services/photo_gallery.h"
#include "engine/services/screen_capture.h"
#include "engine/services/share_service.h"
#include "engine/services/storage.h"

namespace tessera {

// What sharing and saving to the gallery work with; all of it outlives the screens. A missing
// service leaves its part out (nothing is shared, saved or captured).
struct ShareServices {
  engine::Storage* storage = nullptr;
  engine::ShareService* share = nullptr;
  engine::PhotoGallery* gallery = nullptr;
  engine::ScreenCapture* screen = nullptr;
  const engine::LocalClock* clock = nullptr;
  engine::Permissions* permissions = nullptr;
  std::string productName;  // the subject of a share, the gallery's album, the saved file's name
};

}  // namespace tessera
