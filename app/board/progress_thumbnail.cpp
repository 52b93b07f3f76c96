// SPDX-License-Identifier: Apache-2.0
#include "app/board/progress_thumbnail.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <utility>

#include "app/board/board_colors.h"
#include "app/board/board_files.h"
#include "app/board/board_rules.h"
#include "app/board/progress_check.h"
#include "engine/gfx/png_codec.h"

namespace tessera {
namespace {

// Gives null both for empty bytes and for a PNG that does not decode, so callers have one case to
// handle.
std::shared_ptr<engine::Texture> decoded(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return nullptr;
  auto texture = std::make_shared<engine::Texture>();
  if (!engine::decode_png(bytes, *texture).ok()) return nullptr;
  return texture;
}

bool sameSize(const engine::Texture& a, const engine::Texture& b) {
  return a.width() == b.width() && a.height() == b.height();
}

// The combined picture of good progress over `grey`, and its painted share; null when the
// progress is not good.
std::shared_ptr<engine::Texture> combinedFromProgress(const engine::Storage& storage,
                                                      const ListPictureSources& sources,
                                                      const engine::Texture& grey, int& percent) {
  // The colour picture is needed to check the saved layer and to count its numbered cells; without
  // it, or with one of another size than the grey, progress cannot be used.
  const auto colour = decoded(sources.colour ? sources.colour() : std::vector<uint8_t>{});
  if (!colour || !sameSize(*colour, grey)) return nullptr;
  SavedProgress saved = readProgress(storage, sources.progress, *colour);
  if (saved.state != SavedProgress::State::Valid) return nullptr;
  // `percent` is written only once the progress has proved valid; on the null returns above it
  // keeps the caller's value.
  percent = progressPercent(saved.layer, *colour);
  return std::make_shared<engine::Texture>(combinePictures(saved.layer, grey));
}

void writeBack(engine::Storage& storage, const std::string& path, const engine::Texture& picture,
               int percent, bool replacesUnreadable) {
  // An unreadable file is moved away before its path is written. If the move fails, nothing is
  // written, so that file is not overwritten.
  if (replacesUnreadable) {
    auto moved = storage.set_aside(path, kUnreadableSuffix);
    if (!moved) {
      std::fprintf(stderr, "tessera: thumbnail %s not made again: %s\n", path.c_str(),
                   moved.error().message.c_str());
      return;
    }
  }
  const engine::PngChunk chunk = percentChunk(percent);
  // The span points at the local `chunk`, which has to live until the encoder returns.
  auto png = engine::encode_png(picture, std::span(&chunk, 1));
  // A failed write is reported by the storage; the list shows the picture all the same.
  if (png) (void)storage.write_all(path, *png);
}

}  // namespace

// Stores the share as decimal digits, which percentOf() reads back; 38 becomes the two bytes "38".
// Clamping keeps the value in the range that percentOf() accepts.
engine::PngChunk percentChunk(int percent) {
  const std::string digits = std::to_string(std::clamp(percent, 0, 100));
  return {kPercentChunkType, {digits.begin(), digits.end()}};
}

int percentOf(std::span<const engine::PngChunk> chunks) {
  for (const engine::PngChunk& c : chunks) {
    // The first chunk of this type decides; later ones are not looked at, even when it is
    // malformed.
    if (c.type != kPercentChunkType) continue;
    int value = -1;
    const char* begin = reinterpret_cast<const char*>(c.data.data());
    const auto [end, ec] = std::from_chars(begin, begin + c.data.size(), value);
    // The digits must fill the whole chunk, so an empty one, "38 " and "101" all give -1, the same
    // as no chunk.
    if (ec != std::errc{} || end != begin + c.data.size() || value < 0 || value > 100) return -1;
    return value;
  }
  return -1;
}

int progressPercent(const engine::Texture& layer, const engine::Texture& colour) {
  if (!sameSize(layer, colour) || layer.format() != engine::PixelFormat::RGBA32) return 0;
  const int bpp = colour.bytes_per_pixel();
  const uint8_t* px = layer.data();
  const uint8_t* pic = colour.data();
  std::size_t numbered = 0, painted = 0;
  for (std::size_t n = 0; n < std::size_t(layer.width()) * std::size_t(layer.height());
       ++n, px += 4, pic += bpp) {
    const uint8_t alpha = bpp == 4 ? pic[3] : 255;
    // Cells below kNumberedAlpha carry no number and count neither as work to do nor as work done.
    if (static_cast<float>(alpha) / 255.0f < kNumberedAlpha) continue;
    ++numbered;
    if (px[3] != 0) ++painted;
  }
  // A picture without numbered cells has nothing left to paint, and returning here avoids the
  // division by zero.
  if (numbered == 0) return 100;
  // Integer division rounds down: 199 of 200 cells give 99, and 100 appears only when every
  // numbered cell is painted.
  return static_cast<int>(painted * 100 / numbered);
}

// Prefers a picture combined afresh from valid progress, then the stored thumbnail, then the plain
// grey. It may write to the storage, since an outdated thumbnail is replaced on the way.
std::shared_ptr<engine::Texture> listPictureTexture(engine::Storage& storage,
                                                    const ListPictureSources& sources,
                                                    int* percent) {
  // Set first so that each path without valid progress reports -1, even when the thumbnail keeps a
  // share.
  if (percent) *percent = -1;
  const auto grey = decoded(sources.grey ? sources.grey() : std::vector<uint8_t>{});
  const bool thumbnailThere = storage.exists(sources.thumbnail);
  std::shared_ptr<engine::Texture> thumbnail;
  int kept = -1;  // the share the thumbnail keeps
  if (thumbnailThere) {
    thumbnail = std::make_shared<engine::Texture>();
    std::vector<engine::PngChunk> chunks;
    if (!engine::decode_png(storage.read_all(sources.thumbnail), *thumbnail, &chunks).ok())
      thumbnail = nullptr;
    else
      kept = percentOf(chunks);
    // A thumbnail that decodes but has another format or size than expected is dropped too, and
    // from here on is treated like an unreadable one.
    if (thumbnail && (thumbnail->format() != engine::PixelFormat::RGBA32 ||
                      (grey && !sameSize(*thumbnail, *grey))))
      thumbnail = nullptr;
  }
  // Without the grey there is nothing to combine the layer with, so the progress is not read.
  if (grey && storage.exists(sources.progress)) {
    int share = 0;
    if (auto combined = combinedFromProgress(storage, sources, *grey, share)) {
      // The kept share has to match as well as the pixels, so a thumbnail with the right picture
      // but no share is written again.
      const bool upToDate =
          thumbnail && kept == share &&
          std::equal(thumbnail->data(), thumbnail->data() + thumbnail->size_bytes(),
                     combined->data(), combined->data() + combined->size_bytes());
      // The last argument is true when a file exists but was dropped above, which has writeBack()
      // set it aside first.
      if (!upToDate)
        writeBack(storage, sources.thumbnail, *combined, share, thumbnailThere && !thumbnail);
      if (percent) *percent = share;
      return combined;
    }
  }
  // Null when neither the thumbnail nor the grey could be used.
  return thumbnail ? thumbnail : grey;
}

}  // namespace tessera
