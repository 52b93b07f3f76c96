/*
 * Chooses the texture for a picture's list entry and brings its stored thumbnail up to date on the
 * way. The thumbnail is read and vetted first; then progress that passes its check is combined
 * with the greyscale picture, and comparing the two decides whether anything is written. Without
 * usable progress the choice falls back to what was already decoded.
 */
#include "app/board/progress_thumbnail.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/board/board_files.h"
#include "app/board/board_rules.h"
#include "app/board/progress_check.h"
#include "engine/gfx/png_codec.h"

namespace tessera {
namespace {

std::shared_ptr<engine::Texture> decoded(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return nullptr;
  auto texture = std::make_shared<engine::Texture>();
  if (!engine::decode_png(bytes, *texture).ok()) return nullptr;
  return texture;
}

bool sameSize(const engine::Texture& a, const engine::Texture& b) {
  return a.width() == b.width() && a.height() == b.height();
}

// The combined picture of good progress over `grey`; null when the progress is not good.
std::shared_ptr<engine::Texture> combinedFromProgress(const engine::Storage& storage,
                                                      const ListPictureSources& sources,
                                                      const engine::Texture& grey) {
  // An unset source yields no bytes, which decoded() turns into null just as it does a broken PNG.
  const auto colour = decoded(sources.colour ? sources.colour() : std::vector<uint8_t>{});
  if (!colour || !sameSize(*colour, grey)) return nullptr;
  SavedProgress saved = readProgress(storage, sources.progress, *colour);
  if (saved.state != SavedProgress::State::Valid) return nullptr;
  return std::make_shared<engine::Texture>(combinePictures(saved.layer, grey));
}

void writeBack(engine::Storage& storage, const std::string& path, const engine::Texture& picture,
               bool replacesUnreadable) {
  // A failed move returns before write_all, which would otherwise replace the file still lying at
  // this path.
  if (replacesUnreadable) {
    auto moved = storage.set_aside(path, kUnreadableSuffix);
    if (!moved) {
      std::fprintf(stderr, "tessera: thumbnail %s not made again: %s\n", path.c_str(),
                   moved.error().message.c_str());
      return;
    }
  }
  auto png = engine::encode_png(picture);
  // A failed write is reported by the storage; the list shows the picture all the same.
  if (png) (void)storage.write_all(path, *png);
}

}  // namespace

std::shared_ptr<engine::Texture> listPictureTexture(engine::Storage& storage,
                                                    const ListPictureSources& sources) {
  const auto grey = decoded(sources.grey ? sources.grey() : std::vector<uint8_t>{});
  const bool thumbnailThere = storage.exists(sources.thumbnail);
  std::shared_ptr<engine::Texture> thumbnail;
  if (thumbnailThere) {
    thumbnail = decoded(storage.read_all(sources.thumbnail));
    // Without a greyscale picture there is no size to compare with, so the format alone decides.
    if (thumbnail && (thumbnail->format() != engine::PixelFormat::RGBA32 ||
                      (grey && !sameSize(*thumbnail, *grey))))
      thumbnail = nullptr;
  }
  if (grey && storage.exists(sources.progress)) {
    if (auto combined = combinedFromProgress(storage, sources, *grey)) {
      // Decoded pixels are compared, not PNG bytes, so a file encoded differently but showing the
      // same picture is not rewritten. Passing both ends makes std::equal return false for unequal
      // lengths.
      const bool upToDate =
          thumbnail && std::equal(thumbnail->data(), thumbnail->data() + thumbnail->size_bytes(),
                                  combined->data(), combined->data() + combined->size_bytes());
      // A thumbnail that exists but is null here failed decoding or the checks above, so it is
      // moved aside; a missing or merely outdated one is written directly.
      if (!upToDate) writeBack(storage, sources.thumbnail, *combined, thumbnailThere && !thumbnail);
      return combined;
    }
  }
  return thumbnail ? thumbnail : grey;
}

}  // namespace tessera
