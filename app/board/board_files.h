// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/gfx/png_codec.h"
#include "engine/gfx/texture.h"
#include "engine/services/storage.h"

namespace tessera {

// Writes `texture` as {folder}/{name}.png under the data folder, creating the folder first. The
// storage replaces the file atomically, so a crash leaves the old picture or the new one.
// `extra` chunks go into the same file.
engine::Result<void> writeTexturePng(engine::Storage& storage, const engine::Texture& texture,
                                     std::string_view folder, std::string_view name,
                                     std::span<const engine::PngChunk> extra = {});

// A picture's saved progress as the board finds it at set-up.
struct SavedProgress {
  enum class State { Absent, Valid, Unreadable };
  State state = State::Absent;
  engine::Texture layer;                 // the colour layer, when Valid
  std::string problem;                   // why it is Unreadable, for the log
  std::vector<engine::PngChunk> chunks;  // the file's private chunks, when Valid
};

// Reads the progress file at `path` and checks it against `picture` (checkProgress): a file
// that exists but cannot be read, is empty, is not a PNG within the decoder's limits or is not
// progress of this picture is Unreadable, and is to be set aside, never written over.
SavedProgress readProgress(const engine::Storage& storage, std::string_view path,
                           const engine::Texture& picture);

// What an unreadable progress file is renamed to, with ".2", ".3", ... after it when taken.
inline constexpr std::string_view kUnreadableSuffix = ".unreadable";
// What the progress of a painting cleared with "Start over" is renamed to; one copy is kept.
inline constexpr std::string_view kClearedSuffix = ".cleared";

// The file number of the camera picture at list position `position` of `track`, or -1 when the
// position is outside it.
int cameraFileNumber(const std::vector<int32_t>& track, int position);

}  // namespace tessera
