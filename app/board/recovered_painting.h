// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/translate.h"
#include "engine/services/recovery_store.h"
#include "engine/services/storage.h"

namespace tessera {

// The picture a kept painting belongs to: a catalogue picture, or a camera picture by its file
// number.
struct PictureRef {
  bool camera = false;
  int category = 0;    // catalogue pictures
  int picture = 0;     // catalogue pictures
  int fileNumber = 0;  // camera pictures

  bool operator==(const PictureRef&) const = default;
};

// The name a painting is kept under: "List-3-7c.png" for catalogue picture 7 of category 3,
// "Camera-12c.png" for camera picture 12.
std::string recoveryName(const PictureRef& picture);
// The picture a kept name stands for; nothing for any other name, and for catalogue pictures
// outside the catalogue.
std::optional<PictureRef> pictureOfRecoveryName(std::string_view name);
// The picture as people know it: "Animals, picture 8", "Your photo 12".
std::string pictureTitle(const PictureRef& picture);

// The saved progress file a kept painting would replace.
std::string progressPath(const PictureRef& picture);

// Whether a kept painting may be offered in place of its picture's saved progress: when there is
// none, or when the painting was kept later than the progress was written. A time that cannot
// be told does not hold the offer back, since Restore keeps the replaced file aside.
bool keptIsNewer(std::optional<int64_t> keptAt, bool progressExists,
                 std::optional<int64_t> progressAt);

// What to do with the kept painting `name` of `picture` before offering it: true when it may be
// offered; false when it is older than the saved progress, in which case it has been set aside
// (said on stderr, with where it went) or, where that failed, left as it was.
bool mayOfferKept(engine::RecoveryStore& recovery, const engine::Storage& storage,
                  std::string_view name, const PictureRef& picture);
inline constexpr const char* kRestoreQuestion = N_("Restore the painting from your last session?");
inline constexpr const char* kOlderKeptMessage =
    N_("An older painting from your last session was kept aside ");

// A kept painting whose restore was accepted on Home, waiting for its board to open.
struct AcceptedRecovery {
  static inline std::optional<std::string> name;
};

}  // namespace tessera
