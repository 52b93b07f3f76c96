// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/services/photo_reader.h"

namespace desktop {

// Photos decoded with FFmpeg's JPEG, PNG and WebP decoders (one packet holds the whole file),
// scaled down with area averaging to PhotoReader::kMaxSide (a large JPEG decoded at a reduced
// size first, where that is still larger) and turned upright by the file's
// EXIF orientation. Files larger than kMaxPhotoBytes, or of more than kMaxPhotoPixels before
// scaling, are refused before any pixel memory is set aside.
class FfmpegPhotoReader final : public engine::PhotoReader {
 public:
  static constexpr std::size_t kMaxPhotoBytes = std::size_t{64} << 20;
  static constexpr int64_t kMaxPhotoPixels = int64_t{1} << 27;  // 134 million: a 108 MP phone

  engine::Result<std::shared_ptr<engine::Texture>> read(
      const std::filesystem::path& file) const override;
};

}  // namespace desktop
