// SPDX-License-Identifier: Apache-2.0
// The combined picture (colour where painted, grey elsewhere) and writing textures as PNG.
#include "app/board/board_files.h"
#include "app/board/board_rules.h"
#include "app/board/game_manager.h"
#include "app/board/progress_thumbnail.h"
#include "app/catalogue/global_values.h"

namespace tessera {

// Merges the painted and grey layers into one picture and publishes it to the in-memory lists,
// writes textures as PNG through storage, and gathers the layers and paint order for a timelapse.
// saveProgress() relies on the merge also refreshing the painted share and the list entry before
// it writes the thumbnail.
std::shared_ptr<engine::Texture> GameManager::combineTwoTexture() {
  auto combined =
      std::make_shared<engine::Texture>(combinePictures(*colorTexture2D, *greyTexture2D));
  const engine::Sprite sprite = engine::Sprite::whole(combined, {1, 1});
  const auto i = static_cast<std::size_t>(GlobalValues::currentModel);
  if (PictureFacts* facts = GlobalValues::currentFacts(GlobalValues::currentModel))
    facts->percent = progressPercent(*colorTexture2D, *originalTexture2D);
  if (GlobalValues::isCameraSelected) {
    // The cast turns an index of -1 into a huge value, so this one check rejects negative and
    // too-large indices, and an empty list too.
    if (i < GlobalValues::cameraList.size()) GlobalValues::cameraList[i] = sprite;
  } else {
    const auto c = static_cast<std::size_t>(GlobalValues::currentCategory);
    auto& lists = GlobalValues::listofList;
    if (c < lists.size() && i < lists[c].size()) lists[c][i] = sprite;
  }
  return combined;
}

bool GameManager::saveTextureToFile(const engine::Texture& texture, const std::string& folderName,
                                    const std::string& name,
                                    std::span<const engine::PngChunk> extra) {
  // Only success or failure survives here; the error's details are dropped.
  return writeTexturePng(*storage, texture, folderName, name, extra).ok();
}

std::optional<TimelapseSource> GameManager::timelapseSource() const {
  // All three layers are dereferenced below, so a board lacking one yields no source.
  if (!colorTexture2D || !greyTexture2D || !originalTexture2D) return std::nullopt;
  return TimelapseSource{*colorTexture2D, *greyTexture2D,
                         paintOrder.checkedAgainst(*colorTexture2D, *originalTexture2D)};
}

}  // namespace tessera
