// SPDX-License-Identifier: Apache-2.0
// Taking the picture out of the app: sharing it, and saving it to the photo gallery.
#include <cstdio>

#include "app/board/game_manager.h"
#include "app/screens/toast.h"
#include "app/share/export_size.h"
#include "app/share/share_names.h"
#include "app/share/share_updated.h"

namespace tessera {

void GameManager::share() {
  playClick();
  if (!colorTexture2D || !greyTexture2D) return;  // no board yet (the resume question shows)
  const engine::Texture picture = share::exportPicture(*combineTwoTexture());
  if (ShareUpdated::instance)
    ShareUpdated::instance->ShareScreenshotWithText(&picture, [weak = weak_as(this)] {
      if (weak) weak->savetoGallery(ExportSize::Original);
    });
}

void GameManager::savetoGallery(ExportSize size) {
  engine::Permissions* permissions = sharing.permissions;
  if (!permissions) return;
  switch (permissions->state(kStoragePermission)) {
    case engine::PermissionState::Granted:
      playClick();
      downloadToGallery(size);
      break;
    case engine::PermissionState::MayAsk:
      permissions->request(kStoragePermission, [weak = weak_as(this), size](bool granted) {
        if (granted && weak) weak->downloadToGallery(size);
      });
      break;
    case engine::PermissionState::Denied:
      permissions->open_app_settings();
      break;
  }
}

void GameManager::downloadToGallery(ExportSize size) {
  if (!sharing.gallery || !sharing.clock || !colorTexture2D || !greyTexture2D) return;
  const auto combined = combineTwoTexture();
  const engine::Texture picture =
      size == ExportSize::Original ? *combined : share::exportPicture(*combined);
  const auto saved = sharing.gallery->save_image(
      picture, sharing.productName,
      share::galleryFileName(sharing.productName, sharing.clock->now()));
  if (!saved) {
    // Not a permission answer: the picture was not written, and the user must know.
    std::fprintf(stderr, "tessera: cannot save to the gallery: %s\n",
                 saved.error().message.c_str());
    if (Toast::current) Toast::current->Show(kGalleryFailedMessage, kSaveFailedSeconds);
    return;
  }
  if (saved.value() == engine::PermissionState::Granted && Toast::current)
    Toast::current->Show(kSavedMessage, kSavedSeconds);
}

}  // namespace tessera
