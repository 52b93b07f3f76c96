// SPDX-License-Identifier: Apache-2.0
#include "app/catalogue/finished_count.h"

#include <string>
#include <utility>
#include <vector>

#include "app/board/progress_thumbnail.h"
#include "app/catalogue/global_values.h"
#include "app/catalogue/storage_layout.h"
#include "engine/gfx/png_codec.h"

namespace tessera {
namespace {

// The share the thumbnail of picture (c, i) keeps, made again when it is missing or wrong.
int shareOf(engine::Storage& storage, const engine::Resources* resources, int c, int i) {
  engine::Texture thumbnail;
  std::vector<engine::PngChunk> chunks;
  const std::string path = files::catalogueThumbnail(c, i);
  // A thumbnail that fails to decode and one whose chunks hold no valid share both fall through to
  // the remake below.
  if (engine::decode_png(storage.read_all(path), thumbnail, &chunks).ok())
    if (const int kept = percentOf(chunks); kept >= 0) return kept;
  // Without built-in pictures or a progress file nothing can be remade; -1 stays below 100, so the
  // caller counts the picture as unfinished.
  if (!resources || !storage.exists(files::catalogueProgress(c, i))) return -1;
  // Each loader owns its path by value because it runs later, inside listPictureTexture, if it is
  // called at all.
  const auto builtIn = [resources](std::string p) {
    return [resources, p = std::move(p)] { return resources->load(p); };
  };
  // Only the share matters here, so the returned texture is dropped; -1 remains if no share is
  // reported.
  int percent = -1;
  (void)listPictureTexture(
      storage,
      {files::catalogueProgress(c, i), path, builtIn(resources::catalogueGrey(c, i)),
       builtIn(resources::catalogueColor(c, i))},
      &percent);
  return percent;
}

}  // namespace

int finishedPictures(engine::Storage& storage, const engine::Resources* resources, int category) {
  if (category < 0 || static_cast<std::size_t>(category) >= GlobalValues::totalModels.size())
    return 0;
  const auto c = static_cast<std::size_t>(category);
  const int count = GlobalValues::totalModels[c];
  int finished = 0;
  // LoadingScript adds sprites one at a time, while the facts arrive with the first picture.
  // Requiring full length of both keeps a half-loaded category, say 60 of 127, from being counted
  // from facts still being filled in.
  const bool loaded = c < GlobalValues::listofList.size() && c < GlobalValues::listFacts.size() &&
                      GlobalValues::listofList[c].size() == static_cast<std::size_t>(count) &&
                      GlobalValues::listFacts[c].size() == static_cast<std::size_t>(count);
  if (loaded) {
    for (const PictureFacts& f : GlobalValues::listFacts[c]) finished += f.percent >= 100;
    return finished;
  }
  // Pictures with a thumbnail ("{i}.png") or a progress file ("{i}c.png"), each once.
  std::vector<bool> seen(static_cast<std::size_t>(count), false);
  for (const std::string& name : storage.list("List/" + std::to_string(category), "*.png")) {
    // The name is tried as a thumbnail first, then as a progress file turned into its thumbnail
    // name. "5.png" and "5c.png" both lead to 5, and seen lets only the first one count.
    auto i = files::cameraFileNumber(name);
    if (!i) i = files::cameraFileNumber(files::thumbnailFromProgress(name));
    // Numbers past the catalogue's end are skipped, which also keeps the index into seen within
    // range.
    if (!i || *i >= count || seen[static_cast<std::size_t>(*i)]) continue;
    seen[static_cast<std::size_t>(*i)] = true;
    finished += shareOf(storage, resources, category, *i) >= 100;
  }
  return finished;
}

int finishedPictures(engine::Storage& storage, const engine::Resources* resources) {
  int finished = 0;
  // Each category chooses its own route, so loaded ones are counted from memory while the others
  // read files.
  for (std::size_t c = 0; c < GlobalValues::totalModels.size(); ++c)
    finished += finishedPictures(storage, resources, static_cast<int>(c));
  return finished;
}

}  // namespace tessera
