// SPDX-License-Identifier: Apache-2.0
#include "app/capture/capture_files.h"

#include <algorithm>
#include <limits>
#include <string>

#include "app/catalogue/storage_layout.h"
#include "engine/gfx/png_codec.h"

namespace tessera {

std::optional<int32_t> nextCameraFileNumber(const engine::Storage& storage, int32_t counter) {
  int64_t next = std::max<int64_t>(counter, 0);
  for (const std::string_view folder : {files::kCameraColorFolder, files::kCameraGreyscaleFolder})
    for (const std::string& name : storage.list(folder, "*.png"))
      if (const auto n = files::cameraFileNumber(name)) next = std::max<int64_t>(next, *n + 1);
  // "counter" is stored as n + 1, so n itself must stay below the limit.
  if (next >= std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(next);
}

engine::Result<void> saveTextureToFile(engine::Storage& storage, const engine::Texture& texture,
                                       std::string_view folderName, std::string_view fileName) {
  const auto png = TRY(engine::encode_png(texture));
  TRY(storage.create_dirs(folderName));
  const std::string path = std::string(folderName) + "/" + std::string(fileName) + ".png";
  return storage.write_all(path, png);
}

engine::Result<void> writeCameraPicture(engine::Storage& storage, int32_t n,
                                        const engine::Texture& colour,
                                        const engine::Texture& greyscale) {
  const std::string name = std::to_string(n);
  // A failed write leaves no file behind (writes are atomic), so only the colour picture of
  // a failed greyscale write needs taking back.
  TRY(saveTextureToFile(storage, colour, files::kCameraColorFolder, name));
  if (auto written = saveTextureToFile(storage, greyscale, files::kCameraGreyscaleFolder, name);
      !written) {
    // Harmless if it stays: a picture is listed by its greyscale file, which is not there.
    (void)storage.remove(files::cameraColor(n));
    return written;
  }
  return {};
}

}  // namespace tessera
