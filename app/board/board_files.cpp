#include "app/board/board_files.h"

#include <string>

#include "engine/gfx/png_codec.h"

namespace tessera {

engine::Result<void> writeTexturePng(engine::Storage& storage, const engine::Texture& texture,
                                     std::string_view folder, std::string_view name,
                                     std::span<const engine::PngChunk> extra) {
  TRY(storage.create_dirs(folder));
  auto png = engine::encode_png(texture, extra);
  if (!png.ok()) return png.error();
  std::string path(folder);
  path.append("/").append(name).append(".png");
  return storage.write_all(path, *png);
}

bool readProgress(const engine::Storage& storage, std::string_view path,
                  engine::Texture& colorLayer, std::vector<engine::PngChunk>* extra) {
  const std::vector<uint8_t> bytes = storage.read_all(path);
  if (bytes.empty()) return false;
  engine::Texture decoded;
  std::vector<engine::PngChunk> chunks;
  if (!engine::decode_png(bytes, decoded, &chunks).ok()) return false;
  if (decoded.width() != colorLayer.width() || decoded.height() != colorLayer.height())
    return false;
  if (extra) *extra = std::move(chunks);
  for (int y = 0; y < decoded.height(); ++y)
    for (int x = 0; x < decoded.width(); ++x) colorLayer.set_pixel(x, y, decoded.get_pixel(x, y));
  return true;
}

int cameraFileNumber(const std::vector<int32_t>& track, int position) {
  if (position < 0 || position >= static_cast<int>(track.size())) return -1;
  return track[static_cast<std::size_t>(position)];
}

}  // namespace tessera
