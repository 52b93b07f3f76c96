// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "engine/services/resources.h"
#include "engine/services/storage.h"

namespace tessera {

// How many pictures of catalogue `category` are finished. A category whose list is loaded is
// counted from its facts; any other from its saved thumbnails' shares, each made again from
// its progress file where it is missing or wrong (listPictureTexture). Read when a screen is
// set, never per frame.
int finishedPictures(engine::Storage& storage, const engine::Resources* resources, int category);
// The same over every category.
int finishedPictures(engine::Storage& storage, const engine::Resources* resources);

}  // namespace tessera
