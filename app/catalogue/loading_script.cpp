// SPDX-License-Identifier: Apache-2.0
#include "app/catalogue/loading_script.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/audio/music_manager.h"
#include "app/board/board_files.h"
#include "app/board/progress_thumbnail.h"
#include "app/catalogue/global_values.h"
#include "app/catalogue/storage_layout.h"
#include "app/screens/screen_change.h"
#include "engine/gfx/png_codec.h"
#include "engine/runtime/engine.h"

namespace tessera {
namespace {

// Every list picture is the whole texture, centred, one texel per unit, point filtered.
engine::Sprite listPicture(std::shared_ptr<engine::Texture> texture) {
  texture->set_filter(engine::Filter::Point);
  return engine::Sprite::whole(std::move(texture));
}

// Decodes PNG bytes into a list picture; nothing for bytes that are not a PNG.
std::optional<engine::Sprite> decodeListPicture(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return std::nullopt;
  auto texture = std::make_shared<engine::Texture>();
  if (!engine::decode_png(bytes, *texture).ok()) return std::nullopt;
  return listPicture(std::move(texture));
}

}  // namespace

LoadingScript::~LoadingScript() = default;

LoadingScript* LoadingScript::instance() {
  auto* music = MusicManager::musicController;
  return music ? music->object().get<LoadingScript>() : nullptr;
}

void LoadingScript::start() {}

void LoadingScript::openGallery() {
  if (loadScreen)
    loadScreen("Gallery");
  else if (object().scene() && object().scene()->engine())
    openScreen(engine(), "Gallery");
}

void LoadingScript::loadAllSprites() {
  const auto c = static_cast<std::size_t>(GlobalValues::currentCategory);
  if (loading_ || c >= GlobalValues::totalModels.size() ||
      currentIndex >= GlobalValues::totalModels[c])
    return;
  loading_ = true;
  engine().start(object(), loadingSprite());
}

engine::Task LoadingScript::loadingSprite() {
  const int32_t category = GlobalValues::currentCategory;
  const auto c = static_cast<std::size_t>(category);
  while (currentIndex < GlobalValues::totalModels[c]) {
    // Files for a few milliseconds a frame, so the frame loop (and the loading panel) keeps
    // going.
    co_await engine::next_frame();
    const double start = seconds ? seconds() : 0;
    do {
      loadOne(category);
    } while (seconds && currentIndex < GlobalValues::totalModels[c] &&
             seconds() - start < kFrameBudget);
  }
  currentIndex = 0;
  loading_ = false;
  openGallery();
}

void LoadingScript::loadOne(int32_t category) {
  const auto c = static_cast<std::size_t>(category);
  const int32_t i = currentIndex;
  // The category's sizes and colour counts come with its first picture, from its index.
  if (i == 0 && c < GlobalValues::totalModels.size()) {
    if (GlobalValues::listFacts.size() <= c) GlobalValues::listFacts.resize(c + 1);
    GlobalValues::listFacts[c] = parseIndex(
        resources ? resources->load(resources::catalogueIndex(category)) : std::vector<uint8_t>{},
        static_cast<std::size_t>(GlobalValues::totalModels[c]));
  }
  int percent = -1;
  std::optional<engine::Sprite> picture;
  const auto builtIn = [this](std::string path) {
    return [this, path = std::move(path)] {
      return resources ? resources->load(path) : std::vector<uint8_t>{};
    };
  };
  if (storage) {
    auto texture = listPictureTexture(
        *storage,
        {files::catalogueProgress(category, i), files::catalogueThumbnail(category, i),
         builtIn(resources::catalogueGrey(category, i)),
         builtIn(resources::catalogueColor(category, i))},
        &percent);
    if (texture) picture = listPicture(std::move(texture));
  } else if (resources) {
    picture = decodeListPicture(resources->load(resources::catalogueGrey(category, i)));
  }
  // When even the built-in picture is missing, an empty entry, so that positions keep
  // matching picture indices.
  if (c < GlobalValues::listofList.size())
    GlobalValues::listofList[c].push_back(picture.value_or(engine::Sprite{}));
  if (c < GlobalValues::listFacts.size() && std::size_t(i) < GlobalValues::listFacts[c].size())
    GlobalValues::listFacts[c][std::size_t(i)].percent = percent;
  ++currentIndex;
}

void LoadingScript::loadAllCameraSprites() {
  std::vector<int32_t> found;
  if (storage) {
    for (const std::string& name : storage->list(files::kCameraGreyscaleFolder, "*.png"))
      if (auto n = files::cameraFileNumber(name)) found.push_back(*n);
    // A colour file whose greyscale file is not a readable file (a folder, a link to nowhere,
    // gone): listed too, as a picture that cannot be shown, so that it can be deleted.
    for (const std::string& name : storage->list(files::kCameraColorFolder, "*.png"))
      if (auto n = files::cameraFileNumber(name)) found.push_back(*n);
  }
  // Capture order: file numbers grow with every capture.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  // Decoded as the list shows them (see cameraPicture): a thousand pictures are no wait.
  decoded_.clear();
  for (const int32_t n : found) {
    GlobalValues::cameraListTrack.push_back(n);
    GlobalValues::cameraList.emplace_back();
    GlobalValues::cameraFacts.emplace_back();
  }
  openGallery();
}

engine::Sprite LoadingScript::cameraPicture(std::size_t k) {
  auto& list = GlobalValues::cameraList;
  const auto& track = GlobalValues::cameraListTrack;
  if (k >= list.size()) return {};
  std::erase(decoded_, k);
  if (!list[k].texture && storage && k < track.size()) {
    const int32_t n = track[k];
    const auto fromStorage = [this](std::string path) {
      return [this, path = std::move(path)] { return storage->read_all(path); };
    };
    int percent = -1;
    auto texture = listPictureTexture(
        *storage,
        {files::cameraProgress(n), files::cameraThumbnail(n),
         fromStorage(files::cameraGreyscale(n)), fromStorage(files::cameraColor(n))},
        &percent);
    // Nothing readable: an entry without a picture, which the list shows as such.
    if (texture) list[k] = listPicture(std::move(texture));
    // Its size and colours from its colour file, once: they stay when the picture goes.
    auto& facts = GlobalValues::cameraFacts;
    if (facts.size() < list.size()) facts.resize(list.size());
    if (!facts[k].known()) {
      engine::Texture colour;
      if (engine::decode_png(storage->read_all(files::cameraColor(n)), colour).ok())
        facts[k] = factsOf(colour);
    }
    facts[k].percent = percent;
  }
  if (list[k].texture) decoded_.push_back(k);
  while (decoded_.size() > kCameraPicturesKept) {
    if (decoded_.front() < list.size()) list[decoded_.front()] = engine::Sprite{};
    decoded_.erase(decoded_.begin());
  }
  return list[k];
}

bool LoadingScript::deleteTextureFromPersistentDataPath() {
  auto& list = GlobalValues::cameraList;
  auto& track = GlobalValues::cameraListTrack;
  const int32_t k = GlobalValues::deleteIdentifier;
  if (k < 0 || static_cast<std::size_t>(k) >= track.size() || track.size() != list.size())
    return false;
  const int32_t n = track[static_cast<std::size_t>(k)];
  if (storage) {
    // The greyscale file is what makes a camera picture exist: while it stays, so does the
    // picture, in the list as on disk. The other files may be left behind harmlessly.
    // A greyscale "file" that is a folder cannot be removed as one: it is set aside instead.
    if (!storage->remove(files::cameraGreyscale(n)).ok() &&
        !storage->set_aside(files::cameraGreyscale(n), kUnreadableSuffix).ok())
      return false;
    (void)storage->remove(files::cameraColor(n));
    if (storage->exists(files::cameraThumbnail(n))) {
      (void)storage->remove(files::cameraThumbnail(n));
      (void)storage->remove(files::cameraProgress(n));
    }
  }
  list.erase(list.begin() + k);
  track.erase(track.begin() + k);
  if (auto& facts = GlobalValues::cameraFacts; static_cast<std::size_t>(k) < facts.size())
    facts.erase(facts.begin() + k);
  // The entries after it move up one.
  std::erase(decoded_, std::size_t(k));
  for (std::size_t& d : decoded_)
    if (d > std::size_t(k)) --d;
  return true;
}

}  // namespace tessera
