// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/result.h"
#include "engine/gfx/texture.h"
#include "engine/services/storage.h"

// Writing a new camera picture: its file number and its two files.
namespace tessera {

// The file number of the next camera picture: the larger of "counter" and one more than the
// highest number already in Camera/Color or Camera/Greyscale, so that a counter that fell
// behind the files (a preferences file lost or set aside) never overwrites a picture. Nothing
// when no number is left below the 32-bit limit.
std::optional<int32_t> nextCameraFileNumber(const engine::Storage& storage, int32_t counter);

// Writes the texture's PNG encoding to folderName/fileName.png under the data folder, creating
// the folder when it is missing and replacing a file of that name (atomically: a crash leaves
// the old file or the new one).
engine::Result<void> saveTextureToFile(engine::Storage& storage, const engine::Texture& texture,
                                       std::string_view folderName, std::string_view fileName);

// Writes camera picture n: the colour picture first, then the greyscale one. When either write
// fails, whatever was written is removed again, so a failed capture leaves no half picture.
engine::Result<void> writeCameraPicture(engine::Storage& storage, int32_t n,
                                        const engine::Texture& colour,
                                        const engine::Texture& greyscale);

}  // namespace tessera
