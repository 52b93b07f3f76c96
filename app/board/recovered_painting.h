#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// A kept painting whose restore was accepted on Home, waiting for its board to open.
struct AcceptedRecovery {
  static inline std::optional<std::string> name;
};

}  // namespace tessera
