// SPDX-License-Identifier: Apache-2.0
#include "app/board/recovered_painting.h"

#include <charconv>
#include <cstdio>

#include "app/catalogue/global_values.h"
#include "app/catalogue/storage_layout.h"
#include "engine/core/translate.h"

namespace tessera {
namespace {

// Turns a picture into the name its kept painting is stored under, reads such a name back, and
// decides whether that painting may still be offered. The two directions share the prefixes and
// the suffix below, so a change to one of these leaves paintings kept under the old names
// unrecognised. Before an offer, mayOfferKept finds the saved progress through progressPath, lets
// keptIsNewer compare the two times, and sets an outdated painting aside.
constexpr std::string_view kCataloguePrefix = "List-";
constexpr std::string_view kCameraPrefix = "Camera-";
constexpr std::string_view kSuffix = "c.png";

// A whole decimal number without sign or leading zeros, as the file names write them.
std::optional<int> number(std::string_view text) {
  // With leading zeros refused, "07" can't stand for the same picture as "7"; a lone "0" passes,
  // since numbering starts there.
  if (text.empty() || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first character that is no digit, so without the end check
  // "7x" would read as 7. A number too large for int arrives as an error.
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

std::string recoveryName(const PictureRef& picture) {
  if (picture.camera)
    return std::string(kCameraPrefix) + std::to_string(picture.fileNumber) + std::string(kSuffix);
  return std::string(kCataloguePrefix) + std::to_string(picture.category) + "-" +
         std::to_string(picture.picture) + std::string(kSuffix);
}

std::optional<PictureRef> pictureOfRecoveryName(std::string_view name) {
  if (!name.ends_with(kSuffix)) return std::nullopt;
  name.remove_suffix(kSuffix.size());
  // Fields of the other kind keep their defaults, which matters because == compares all of them.
  PictureRef ref;
  if (name.starts_with(kCameraPrefix)) {
    const auto n = number(name.substr(kCameraPrefix.size()));
    if (!n) return std::nullopt;
    ref.camera = true;
    ref.fileNumber = *n;
    return ref;
  }
  if (!name.starts_with(kCataloguePrefix)) return std::nullopt;
  name.remove_prefix(kCataloguePrefix.size());
  const auto dash = name.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto c = number(name.substr(0, dash)), i = number(name.substr(dash + 1));
  // The category is checked before it is used as an index. In a category of 8 pictures, 7 is the
  // last number accepted.
  if (!c || !i || *c >= GlobalValues::kCategoryCount ||
      *i >= GlobalValues::totalModels[static_cast<std::size_t>(*c)])
    return std::nullopt;
  ref.category = *c;
  ref.picture = *i;
  return ref;
}

std::string progressPath(const PictureRef& picture) {
  return picture.camera ? files::cameraProgress(picture.fileNumber)
                        : files::catalogueProgress(picture.category, picture.picture);
}

bool keptIsNewer(std::optional<int64_t> keptAt, bool progressExists,
                 std::optional<int64_t> progressAt) {
  if (!progressExists || !keptAt || !progressAt) return true;
  return *keptAt > *progressAt;  // at the same moment the saved progress stands
}

bool mayOfferKept(engine::RecoveryStore& recovery, const engine::Storage& storage,
                  std::string_view name, const PictureRef& picture) {
  const std::string progress = progressPath(picture);
  if (keptIsNewer(recovery.kept_at(name), storage.exists(progress), storage.modified_at(progress)))
    return true;
  // The answer is false whether or not the move succeeds; its result just selects the message.
  auto moved = recovery.set_aside(name, engine::RecoveryStore::kOlder);
  if (moved)
    std::fprintf(stderr,
                 "tessera: the kept painting %.*s is older than the saved progress %s; it was set "
                 "aside as %s\n",
                 static_cast<int>(name.size()), name.data(), progress.c_str(), moved->c_str());
  else
    std::fprintf(stderr, "tessera: the kept painting %.*s is older than the saved progress: %s\n",
                 static_cast<int>(name.size()), name.data(), moved.error().message.c_str());
  return false;
}

std::string pictureTitle(const PictureRef& picture) {
  if (picture.camera) return engine::format(_("Your photo %d"), picture.fileNumber);
  // Pictures count from 0 inside and from 1 for people, so 7 is shown as 8. The category indexes
  // the table unchecked and must be in range.
  return engine::format(
      _("%1$s, picture %2$d"),
      engine::tr(GlobalValues::categories[static_cast<std::size_t>(picture.category)]).c_str(),
      picture.picture + 1);
}

}  // namespace tessera
