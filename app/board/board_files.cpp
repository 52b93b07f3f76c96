// SPDX-License-Identifier: Apache-2.0
#include "app/board/board_files.h"

#include <string>

#include "app/board/progress_check.h"
#include "engine/gfx/png_codec.h"

namespace tessera {

// Stores textures as PNG files, reads saved progress back, and looks up camera file numbers.
// Writing stops at the first failing step and returns its error, while reading reports trouble
// through the returned state and problem text.
engine::Result<void> writeTexturePng(engine::Storage& storage, const engine::Texture& texture,
                                     std::string_view folder, std::string_view name,
                                     std::span<const engine::PngChunk> extra) {
  TRY(storage.create_dirs(folder));
  const auto png = TRY(engine::encode_png(texture, extra));
  std::string path(folder);
  path.append("/").append(name).append(".png");
  return storage.write_all(path, png);
}

SavedProgress readProgress(const engine::Storage& storage, std::string_view path,
                           const engine::Texture& picture) {
  SavedProgress saved;
  if (!storage.exists(path)) return saved;
  // Set before any check, so each early return below reports Unreadable without setting it again.
  saved.state = SavedProgress::State::Unreadable;
  const std::vector<uint8_t> bytes = storage.read_all(path);
  if (bytes.empty()) {
    saved.problem = "it is empty, too large, not a file or cannot be opened";
    return saved;
  }
  // Decodes straight into the result, so a layer that checkProgress rejects is still in it: read
  // state before using layer or chunks.
  if (auto decoded = engine::decode_png(bytes, saved.layer, &saved.chunks); !decoded) {
    saved.problem = decoded.error().message;
    return saved;
  }
  if (auto checked = checkProgress(saved.layer, picture); !checked) {
    saved.problem = checked.error().message;
    return saved;
  }
  saved.state = SavedProgress::State::Valid;
  return saved;
}

int cameraFileNumber(const std::vector<int32_t>& track, int position) {
  // With three entries, position 2 is the last one found; 3 and -1 both give -1.
  if (position < 0 || position >= static_cast<int>(track.size())) return -1;
  return track[static_cast<std::size_t>(position)];
}

}  // namespace tessera
