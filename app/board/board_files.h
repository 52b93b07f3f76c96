#pragma once

#include <cstdint>
#include <span>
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

// Reads saved progress into `colorLayer` (w x h, RGBA32). A file that is missing, empty, not a
// PNG or not of the picture's size counts as having no bytes: false, and the layer is left as
// it was. `extra`, when given, receives the file's private chunks.
bool readProgress(const engine::Storage& storage, std::string_view path,
                  engine::Texture& colorLayer, std::vector<engine::PngChunk>* extra = nullptr);

// The file number of the camera picture at list position `position` of `track`, or -1 when the
// position is outside it.
int cameraFileNumber(const std::vector<int32_t>& track, int position);

}  // namespace tessera
